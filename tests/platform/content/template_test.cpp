// Copies of templates: by code (instantiate, instantiate_under) and placed in a scene file.

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/renderer.hpp"
#include "tests/support/expect_near.hpp"
#include "tests/support/probe_components.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

SceneObject& child_named(const SceneObject& o, std::string_view name) {
  SceneObject* c = o.find_child(name);
  if (c == nullptr) throw std::runtime_error(o.name() + " has no child " + std::string(name));
  return *c;
}

class Templates : public ::testing::Test {
 protected:
  Templates() { c.frames(1); }
  TemplateRef named(const std::string& name) { return c.content().template_named(name); }
  Engine& engine() { return c.engine(); }

  ProbeContent c{"good"};
};

TEST_F(Templates, InstantiateNamesTheCopyAndCreatesItBeforeReturning) {
  journal().clear();
  SceneObject* copy = engine().instantiate(named("turret"), {3, 4, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Turret(Clone)");
  EXPECT_EQ(copy->tag(), "Enemy");
  EXPECT_EQ(copy->layer(), 1);
  EXPECT_EQ(child_named(*copy, "Barrel").name(), "Barrel");
  EXPECT_THAT(journal().all(), ElementsAre("turret.created", "barrel.created"));
  c.frames(1);
  EXPECT_THAT(journal().frames_of("turret", "first_frame"), ElementsAre(2));
  EXPECT_EQ(engine().instantiate(TemplateRef{}, {0, 0, 0}), nullptr);
}

TEST_F(Templates, ReferencesInsideATemplatePointAtTheCopysOwnObjects) {
  SceneObject& a = *engine().instantiate(named("turret"), {3, 0, 0});
  SceneObject& b = *engine().instantiate(named("turret"), {-3, 0, 0});
  for (SceneObject* copy : {&a, &b}) {
    SCOPED_TRACE(copy == &a ? "first copy" : "second copy");
    SceneObject& barrel = child_named(*copy, "Barrel");
    EXPECT_EQ(probe_of(*copy).target.get(), &barrel);
    EXPECT_EQ(probe_of(*copy).buddy.get(), &probe_of(barrel));
    EXPECT_EQ(probe_of(barrel).target.get(), copy);
  }
}

// A template can name itself in a field: a copy can make further copies.
TEST_F(Templates, ATemplateFieldNamingItselfCanBeCopiedAgain) {
  const TemplateRef bullet = probe_of(c.any_object("Hero")).spawn;
  ASSERT_TRUE(bullet);
  SceneObject* first = engine().instantiate(bullet, {0, 0, 0});
  ASSERT_NE(first, nullptr);
  const TemplateRef again = probe_of(*first).spawn;
  ASSERT_TRUE(again);
  SceneObject* second = engine().instantiate(again, {1, 0, 0});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name(), "Bullet(Clone)");
  EXPECT_TRUE(probe_of(*second).spawn);
}

// Copies of a template hold it only as long as the library does: one that names itself in a
// field must not keep itself alive.
TEST(TemplateLifetime, ATemplateNamingItselfIsFreedWithTheLibrary) {
  std::weak_ptr<const ObjectDesc> bullet;
  std::weak_ptr<const ObjectDesc> turret;
  {
    ProbeContent c{"good"};
    bullet = c.content().template_named("bullet").shared();
    turret = c.content().template_named("turret").shared();
    ASSERT_FALSE(bullet.expired());
  }
  EXPECT_TRUE(turret.expired());
  EXPECT_TRUE(bullet.expired());
}

enum class Placing { no_parent, keep_world, local, under };

struct PlacementCase {
  const char* name;
  Placing how;
  Vec3 local_position;  // expected
  float local_angle;    // expected, degrees about z
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class TemplatePlacement : public Templates, public ::testing::WithParamInterface<PlacementCase> {};

// The parent is at (10, 5), turned 90 degrees and scaled 2: world and local differ in every way.
TEST_P(TemplatePlacement, PlacesTheCopyAsAsked) {
  SceneObject& parent = engine().world().create("Parent");
  parent.set_local_position({10, 5, 0});
  parent.set_local_rotation(Quat::about_z(90));
  parent.set_local_scale({2, 2, 1});
  const Vec3 pos{3, 4, 0};
  const Quat rot = Quat::about_z(45);

  SceneObject* copy = nullptr;
  switch (GetParam().how) {
    case Placing::no_parent: copy = engine().instantiate(named("turret"), pos, rot); break;
    case Placing::keep_world: copy = engine().instantiate(named("turret"), pos, rot, &parent, true); break;
    case Placing::local: copy = engine().instantiate(named("turret"), pos, rot, &parent, false); break;
    case Placing::under: copy = engine().instantiate_under(named("turret"), &parent); break;
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), GetParam().how == Placing::no_parent ? nullptr : &parent);
  EXPECT_EQ(copy->name(), "Turret(Clone)");
  expect_near(copy->local_position(), GetParam().local_position);
  EXPECT_NEAR(copy->local_rotation().to_euler().z, GetParam().local_angle, 1e-3f);
  // The world placement is what the local one makes of it under the parent.
  const Vec3 want_world =
      copy->parent() ? parent.transform_point(GetParam().local_position) : GetParam().local_position;
  expect_near(copy->position(), want_world);
  // And the template's child keeps its own local placement inside the copy.
  expect_near(child_named(*copy, "Barrel").local_position(), {1, 0, 0});
}

// keep_world: (3, 4) in the world is (-0.5, 3.5) in the parent's turned, doubled frame.
INSTANTIATE_TEST_SUITE_P(Ways, TemplatePlacement,
                         ::testing::Values(PlacementCase{"no_parent", Placing::no_parent, {3, 4, 0}, 45.0f},
                                           PlacementCase{"keep_world", Placing::keep_world, {-0.5f, 3.5f, 0}, 315.0f},
                                           PlacementCase{"local", Placing::local, {3, 4, 0}, 45.0f},
                                           PlacementCase{
                                               "under_keeps_template_placement", Placing::under, {0, 1, 0}, 30.0f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Templates, AnInactiveTemplateIsCreatedWhenItsCopyIsActivated) {
  journal().clear();
  SceneObject* copy = engine().instantiate(named("sleeping"), {0, 0, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->active_self());
  c.frames(2);
  EXPECT_THAT(journal().of({"sleeping", "dreamer"}), IsEmpty());
  copy->set_active(true);
  EXPECT_THAT(journal().of({"sleeping", "dreamer"}),
              ElementsAre("sleeping.created", "sleeping.activated", "dreamer.created", "dreamer.activated"));
}

// --- placed in a scene file ------------------------------------------------------------

TEST_F(Templates, PlacedCopyTakesTheFilesOverridesAndKeepsTheRest) {
  SceneObject& placed = c.any_object("TurretA");
  EXPECT_EQ(placed.tag(), "Enemy");
  EXPECT_EQ(placed.layer(), 1);
  expect_near(placed.local_position(), {5, 0, 0});                  // given
  EXPECT_NEAR(placed.local_rotation().to_euler().z, 30.0f, 1e-3f);  // the template's

  const Probe& p = probe_of(placed);
  EXPECT_EQ(p.number, 42);                           // overridden
  EXPECT_EQ(p.label, "turret");                      // the template's
  EXPECT_EQ(p.target.get(), &c.any_object("Hero"));  // a reference into the scene file
  SceneObject& barrel = child_named(placed, "Barrel");
  EXPECT_EQ(p.buddy.get(), &probe_of(barrel));  // the template's own reference, to its own copy
  EXPECT_EQ(probe_of(barrel).target.get(), &placed);
  EXPECT_EQ(placed.get_all<Probe>().size(), 1u);   // the override went to the template's Probe
  const Renderer* added = placed.get<Renderer>();  // a class the template lacks is added
  ASSERT_NE(added, nullptr);
  EXPECT_FLOAT_EQ(added->size.y, 3.0f);

  SceneObject& extra = child_named(placed, "Extra");
  EXPECT_EQ(probe_of(extra).target.get(), &placed);
  EXPECT_EQ(placed.child_count(), 2u);

  // Placed without a name or placement: everything is the template's.
  SceneObject& plain = c.any_object("Turret");
  expect_near(plain.local_position(), {0, 1, 0});
  EXPECT_EQ(probe_of(plain).number, 1);
  EXPECT_EQ(probe_of(plain).target.get(), &child_named(plain, "Barrel"));
  EXPECT_EQ(plain.get<Renderer>(), nullptr);

  // The file's active flag and tag win over the template's; an inactive copy waits to be made.
  SceneObject& off = c.any_object("TurretOff");
  EXPECT_FALSE(off.active_self());
  EXPECT_EQ(off.tag(), "Sleeping");
  EXPECT_EQ(probe_of(off).target.get(), &child_named(off, "Barrel"));
  const auto created_turrets = journal().count("turret", "created");
  off.set_active(true);
  EXPECT_EQ(journal().count("turret", "created"), created_turrets + 1);
}

// Setting a field of a placed template's component does not switch the component back on.
TEST_F(Templates, OverridingAFieldKeepsTheTemplatesDisabledComponentDisabled) {
  const Probe& p = probe_of(c.any_object("MutedCopy"));
  EXPECT_EQ(p.number, 5);
  EXPECT_FALSE(p.enabled());
  EXPECT_THAT(journal().frames_of("muted", "every_frame"), IsEmpty());
}

}  // namespace
}  // namespace torvund::testing
