/*
 * Drives scene objects with Body and collider components through a real Box2D world and checks
 * what comes out on both sides. A test that needs a world builds its own PhysicsFixture, sets up
 * objects, steps, and then reads the object, the Body, a ray cast or the native fixtures. Data
 * flows two ways: moves made by code must reach the body in a step, and a step's result is written
 * back to the object without being taken for such a move. Fields written directly on a collider
 * are followed by rebuild(), while values given through setters are not. The parameterized suites
 * run one test body over a table of named cases, and the content test parses JSON fields without
 * any world.
 */
#include <cmath>
#include <ostream>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/platform/physics/physics_fixture.hpp"

namespace torvund::testing {
namespace {

// The expected distances assume that one f.step() advances 0.02 s, so 50 steps make one second and
// a velocity of 2 becomes a distance of 2.
constexpr float kDt = 0.02f;

TEST(PhysicsBodies, MovedByCodeKeepsItsVelocity) {
  PhysicsFixture f;
  SceneObject& crate = f.crate("Crate", {0.0f, 0.0f}, 0.0f);
  f.body(crate).set_velocity({3.0f, 1.0f});
  f.step(5);
  // The crate has already drifted for five steps. The jump must replace that drift and must not be
  // turned into a velocity: one more step adds 3 * 0.02 = 0.06 in x and 1 * 0.02 = 0.02 in y,
  // giving -19.94 and 10.02.
  crate.set_position({-20.0f, 10.0f, 0.0f});
  f.step();
  EXPECT_NEAR(crate.position().x, -20.0f + 3.0f * kDt, 1e-4f);
  EXPECT_NEAR(crate.position().y, 10.0f + 1.0f * kDt, 1e-4f);
  EXPECT_NEAR(f.body(crate).velocity().x, 3.0f, 1e-5f);
  EXPECT_NEAR(f.body(crate).velocity().y, 1.0f, 1e-5f);
  // Rotated by code: the body takes the new angle.
  crate.set_rotation(Quat::about_z(30.0f));
  f.step();
  EXPECT_NEAR(f.body(crate).angle(), 30.0f, 1e-3f);
}

TEST(PhysicsBodies, ChildBodyIsCarriedByItsMovingParent) {
  PhysicsFixture f;
  SceneObject& platform = f.make("Platform");
  auto& pb = platform.add<Body>();
  pb.set_type(BodyType::kinematic);
  platform.add<BoxCollider>().set_size({3.0f, 0.2f});
  SceneObject& hero = f.make("Hero", &platform);
  hero.set_local_position({0.0f, 2.0f, 0.0f});
  auto& hb = hero.add<Body>();
  hb.set_gravity_scale(0.0f);
  // The hero's default 1x1 box has its bottom at 1.5, well above the platform's top at 0.1. They
  // never touch, so friction cannot be what carries the hero.
  hero.add<BoxCollider>();

  pb.set_velocity({2.0f, 0.0f});
  hb.set_velocity({0.5f, 0.0f});  // walking along the platform
  // Fifty steps are one second: the platform travels 2, and the hero 2 + 0.5 = 2.5 in the world
  // but 0.5 in its parent's frame. The tolerance of 2 * 0.02 = 0.04 is one step of the platform's
  // travel.
  f.step(50);
  EXPECT_NEAR(platform.position().x, 2.0f, 1e-3f);
  // Its own 0.5 plus the platform's 2 (the carry reaches the body one step late at most).
  EXPECT_NEAR(hero.position().x, 2.5f, 2.0f * kDt + 1e-3f);
  EXPECT_NEAR(hero.local_position().x, 0.5f, 2.0f * kDt + 1e-3f);
  EXPECT_NEAR(hero.local_position().y, 2.0f, 1e-3f);
  EXPECT_NEAR(hb.position().x, hero.position().x, 2.0f * kDt + 1e-3f);
  // Its own velocity is its own: the carrying does not accumulate into it.
  EXPECT_NEAR(hb.velocity().x, 0.5f, 1e-4f);
}

// A body's write-back carries its objects along without them counting as moved by code; an
// object under a body moved by code between steps still is, also when the write-back moved
// it in the same frame. The box's centre in its body's frame tells what the collider saw.
TEST(PhysicsBodies, ChildColliderRebuildsForCodeMovesOnly) {
  PhysicsFixture f;
  SceneObject& crate = f.crate("Crate", {0.0f, 10.0f});
  SceneObject& sensor = f.make("Sensor", &crate);
  sensor.set_local_position({0.0f, 0.5f, 0.0f});
  auto& box = sensor.add<BoxCollider>();
  box.set_size({0.5f, 0.5f});
  box.set_trigger(true);
  // Fetches the fixture again on each call, because a rebuild may replace it and a kept pointer
  // would dangle. The sensor has no Body of its own, so its shape sits on the crate's body and the
  // centroid reads as the sensor's offset from the crate.
  auto centre = [&] {
    const auto& poly = *static_cast<const b2PolygonShape*>(box.fixtures().at(0)->GetShape());
    return Vec2{poly.m_centroid.x, poly.m_centroid.y};
  };
  f.step(5);  // falling: written back every step
  EXPECT_NEAR(centre().y, 0.5f, 1e-5f);
  // A move by code between steps, on an object the write-back has also been carrying. The next
  // step must notice it and take the box's centre from x = 0 to x = 1.
  sensor.set_local_position({1.0f, 0.5f, 0.0f});
  f.step();
  EXPECT_NEAR(centre().x, 1.0f, 1e-5f);
  f.step(20);
  // Makes sure the crate really fell meanwhile; with a crate at rest, the unchanged centre below
  // would prove nothing about write-backs.
  EXPECT_LT(crate.position().y, 9.0f);
  EXPECT_NEAR(centre().x, 1.0f, 1e-5f);
  EXPECT_NEAR(centre().y, 0.5f, 1e-5f);
  // Moved from a contact's handler, after the step's write-back.
  SceneObject& wall = f.wall("Wall", {0.0f, 0.0f}, {40.0f, 1.0f});
  auto& heard = PhysicsFixture::record(wall);
  heard.hook = [&](const PhysicsRecorder::Entry& e) {
    // The trigger's own meeting with the wall is recorded under other moments, so the sensor moves
    // when the solid crate lands.
    if (e.moment == "contact_begin") sensor.set_local_position({-1.0f, 0.5f, 0.0f});
  };
  // The cap of 200 steps keeps the loop finite if the crate never lands; the assert after it then
  // ends the test before the centre is compared.
  for (int i = 0; i < 200 && heard.count("contact_begin") == 0; ++i) f.step();
  ASSERT_EQ(heard.count("contact_begin"), 1);
  // The handler moved the sensor while a step was running, so one further step is taken before the
  // shape is expected at x = -1.
  f.step();
  EXPECT_NEAR(centre().x, -1.0f, 1e-5f);
}

// Bodies that are all roots are written back in one walk; one made a child later goes back to
// children first, so its moving parent carries it (its object a step ahead of its body).
TEST(PhysicsBodies, BodyMadeAChildLaterIsCarried) {
  PhysicsFixture f;
  SceneObject& platform = f.make("Platform");
  auto& pb = platform.add<Body>();
  pb.set_type(BodyType::kinematic);
  platform.add<BoxCollider>().set_size({3.0f, 0.2f});
  SceneObject& hero = f.crate("Hero", {0.0f, 2.0f}, 0.0f);
  Body& hb = PhysicsFixture::body(hero);
  pb.set_velocity({2.0f, 0.0f});
  f.step(5);
  // Exact equality is meant: for a root, the object's position is the body's own value, with no
  // parent arithmetic to round it.
  EXPECT_EQ(hero.position().x, hb.position().x);  // not carried
  hero.set_parent(&platform);
  f.step();
  // The object is ahead by one step of the platform's travel, 2 * 0.02 = 0.04. A walk that still
  // treated the hero as a root would give 0.
  EXPECT_NEAR(hero.position().x - hb.position().x, 2.0f * kDt, 1e-4f);
  hero.set_parent(nullptr);
  // Back at the root, the lead has to vanish completely, hence the exact comparison again.
  f.step(2);
  EXPECT_EQ(hero.position().x, hb.position().x);
}

// Pushes once, in the first physics step after it starts.
class OnePush : public Component {
 public:
  static constexpr std::string_view kTypeName = "OnePush";
  Vec2 force{};
  int pushes = 1;
  // Compares the old count and then lowers it: 1 pushes and leaves 0, and the next step finds 0
  // and does nothing. The owning object must have a Body, since the result of get is used
  // directly.
  void physics_step() override {
    if (pushes-- > 0) object().get<Body>()->add_force(force);
  }
};

TEST(PhysicsBodies, ForceLastsOneStep) {
  PhysicsFixture f;
  SceneObject& crate = f.crate("Crate", {0.0f, 0.0f}, 0.0f);
  Body& b = f.body(crate);
  b.set_mass(2.0f);
  EXPECT_NEAR(b.current_mass(), 2.0f, 1e-6f);
  crate.add<OnePush>().force = {10.0f, -4.0f};
  // Ten steps tell a force that lasts one step from one that stays: 10 / 2 * 0.02 = 0.1 in x if
  // applied once, but 1.0 if it were kept for all ten.
  f.step(10);
  // F / m * dt, once.
  EXPECT_NEAR(b.velocity().x, 10.0f / 2.0f * kDt, 1e-5f);
  EXPECT_NEAR(b.velocity().y, -4.0f / 2.0f * kDt, 1e-5f);
  // Density-driven mass: a 1x1 box of density 3.
  b.set_mass(0.0f);
  // The mass is read with no step in between, so the new density has to reach the body at once:
  // area 1 times density 3 gives 3.
  crate.get<BoxCollider>()->set_density(3.0f);
  EXPECT_NEAR(b.current_mass(), 3.0f, 1e-5f);
}

// The constraint bits to set, and for each axis whether motion must still be seen with them.
struct FreezeCase {
  const char* name;
  // GoogleTest finds this through argument-dependent lookup and prints the case's name in failures
  // instead of the struct's raw bytes.
  friend void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }
  unsigned bits;
  bool x_moves;
  bool y_moves;
  bool turns;
};

class PhysicsFreeze : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(PhysicsFreeze, FrozenAxesStayPut) {
  PhysicsFixture f;
  // Without gravity, y moves just from what this test applies, so a frozen or free y axis can be
  // told apart.
  f.physics().set_gravity({0.0f, 0.0f});
  SceneObject& crate = f.crate("Crate", {0.0f, 0.0f});
  Body& b = f.body(crate);
  b.set_constraints(GetParam().bits);
  EXPECT_EQ(b.constraints(), GetParam().bits);
  // A wall hit at an angle pushes on both axes, a spin on the third.
  f.wall("Wall", {2.0f, 0.3f}, {1.0f, 1.0f}).set_rotation(Quat::about_z(40.0f));
  b.set_velocity({4.0f, 1.0f});
  b.set_angular_velocity(90.0f);
  for (int i = 0; i < 30; ++i) {
    // Added again before each step, because a force is spent after one.
    b.add_force({0.0f, 5.0f});
    f.step();
  }
  // Comparing the two booleans checks both directions: a frozen axis must stay within 0.1, and a
  // free one must go beyond it, so a freeze that catches too many axes fails as well.
  EXPECT_EQ(std::fabs(crate.position().x) > 0.1f, GetParam().x_moves);
  EXPECT_EQ(std::fabs(crate.position().y) > 0.1f, GetParam().y_moves);
  EXPECT_EQ(std::fabs(b.angle()) > 1.0f, GetParam().turns);
  if (!GetParam().x_moves) {
    // Exactly zero, not merely small: a leftover speed on a frozen axis would show here even if
    // the position had hardly changed.
    EXPECT_EQ(b.velocity().x, 0.0f);
  }
  if (!GetParam().y_moves) {
    EXPECT_EQ(b.velocity().y, 0.0f);
  }
  // Cleared (and away from the wall), the axes move again.
  crate.set_position({-10.0f, -10.0f, 0.0f});
  b.clear_constraints(Body::freeze_all);
  b.set_velocity({1.0f, 1.0f});
  // Read after the jump to (-10, -10), so the comparison sees just the following step, which
  // should add about 0.02 on each axis.
  const Vec3 before = crate.position();
  f.step();
  EXPECT_GT(crate.position().x, before.x);
  EXPECT_GT(crate.position().y, before.y);
}

// The last argument turns each name into part of the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Axes, PhysicsFreeze,
                         ::testing::Values(FreezeCase{"None", Body::freeze_none, true, true, true},
                                           FreezeCase{"X", Body::freeze_position_x, false, true, true},
                                           FreezeCase{"Y", Body::freeze_position_y, true, false, true},
                                           FreezeCase{"Rotation", Body::freeze_rotation, true, true, false},
                                           FreezeCase{"All", Body::freeze_all, false, false, false}),
                         [](const auto& c) { return std::string(c.param.name); });

// Where a ray along +x from far left first meets the object's collider.
float left_face(PhysicsFixture& f, float y = 0.0f) {
  // Covers x from -20 to 20 at the given height; a face outside that span is not found.
  const auto hit = f.physics().ray_cast({-20.0f, y}, {1.0f, 0.0f}, 40.0f, LayerMask::all());
  // A miss gives NaN, which fails any EXPECT_NEAR, so callers need no separate check for a hit.
  return hit ? hit->point.x : NAN;
}

struct MirrorCase {
  const char* name;
  friend void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }
  Vec3 scale;
  Vec3 euler;
};

class PhysicsMirror : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(PhysicsMirror, ShapesFollowScaleAndMirror) {
  PhysicsFixture f;
  SceneObject& o = f.make("Thing");
  o.set_local_scale(GetParam().scale);
  o.set_local_euler(GetParam().euler);
  auto& body = o.add<Body>();
  body.set_type(BodyType::kinematic);
  auto& box = o.add<BoxCollider>();
  box.offset = {2.0f, 0.0f};
  // The offset was written straight to the field, so the shape has to be rebuilt before the ray
  // can see it. No step is run in this test.
  box.rebuild();
  // The angle comes from the up axis: a y-turn of 180 mirrors instead of rotating.
  EXPECT_NEAR(body.angle(), 0.0f, 1e-4f);
  // Mirrored: the box sits at -2 (its left face at -2.5), else at +2 (face at 1.5).
  const bool mirrored = (GetParam().scale.x < 0.0f) != (std::fabs(GetParam().euler.y) > 90.0f);
  // The mirroring test is an exclusive or: scale -1 alone or a turn of 180 alone mirrors, while
  // both together give true != true, so the box is back at +2 with its face at 1.5.
  EXPECT_NEAR(left_face(f), mirrored ? -2.5f : 1.5f, 1e-3f);

  // A triangle pointing right (+x) points left once mirrored; winding is Box2D's problem no
  // more.
  SceneObject& arrow = f.make("Arrow", &o);
  // At height 5 the triangle is clear of the box, which reaches from -0.5 to 0.5, so each ray
  // meets just one of the two shapes.
  arrow.set_local_position({0.0f, 5.0f, 0.0f});
  auto& tri = arrow.add<PolygonCollider>();
  tri.set_points({{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}});
  ASSERT_TRUE(tri.has_shape()) << tri.problem();
  // Unmirrored, the ray meets the upright edge at x = 0 first; mirrored, it meets the tip at x =
  // -1.
  EXPECT_NEAR(left_face(f, 5.0f), mirrored ? -1.0f : 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsMirror,
                         ::testing::Values(MirrorCase{"Plain", {1, 1, 1}, {0, 0, 0}},
                                           MirrorCase{"ScaleXMinus1", {-1, 1, 1}, {0, 0, 0}},
                                           MirrorCase{"TurnY180", {1, 1, 1}, {0, 180, 0}},
                                           MirrorCase{"BothCancel", {-1, 1, 1}, {0, 180, 0}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(PhysicsBodies, ScaleChangeRebuildsTheShape) {
  PhysicsFixture f;
  SceneObject& o = f.wall("Wall", {0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_NEAR(left_face(f), -0.5f, 1e-3f);
  o.set_local_scale({4.0f, 1.0f, 1.0f});
  // No rebuild is asked for here: the step itself must notice the scale. Width 1 times 4 spans -2
  // to 2, and after the move to x = 10 the left face is at 10 - 2 = 8.
  f.step();
  EXPECT_NEAR(left_face(f), -2.0f, 1e-3f);
  o.set_position({10.0f, 0.0f, 0.0f});
  f.step();
  EXPECT_NEAR(left_face(f), 8.0f, 1e-3f);
}

TEST(PhysicsBodies, ChainBlocksFromTheDrawnSide) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    bool loop;
    Vec3 scale;
    bool lands;
  };
  // An open chain is solid from one side, chosen by the order of its points, while a loop holds
  // the crate in either order. A scale of -1 turns left-to-right points into right-to-left ones in
  // the world, the order that lets the crate through in the second case, so the collider has to
  // make up for it.
  const std::vector<Case> cases{
      {"LeftToRightBlocksAbove", {{-5, 0}, {0, 0}, {5, 0}}, false, {1, 1, 1}, true},
      {"RightToLeftLetsThrough", {{5, 0}, {0, 0}, {-5, 0}}, false, {1, 1, 1}, false},
      {"MirroredKeepsItsSide", {{-5, 0}, {0, 0}, {5, 0}}, false, {-1, 1, 1}, true},
      {"CounterClockwiseLoop", {{-5, 0}, {-5, -2}, {5, -2}, {5, 0}}, true, {1, 1, 1}, true},
      {"ClockwiseLoop", {{-5, 0}, {5, 0}, {5, -2}, {-5, -2}}, true, {1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    PhysicsFixture f;
    SceneObject& terrain = f.make("Terrain");
    terrain.set_local_scale(c.scale);
    terrain.add<ChainCollider>().set_points(c.points, c.loop);
    ASSERT_TRUE(terrain.get<ChainCollider>()->has_shape()) << c.name;
    SceneObject& crate = f.crate("Crate", {0.5f, 3.0f});
    f.step(100);
    // After 100 steps, or two seconds, a crate that landed rests near 0.5 and one that passed the
    // line is below 0.
    EXPECT_EQ(crate.position().y > 0.0f, c.lands) << c.name << " y=" << crate.position().y;
  }
}

// Shapes Box2D would assert on. Each must be refused without a crash, and the world must go
// on stepping with a body falling through where the shape would have been.
struct BadShape {
  const char* name;
  friend void PrintTo(const BadShape& c, std::ostream* os) { *os << c.name; }
  // Adds the collider to the given object and returns it; the reference stays in use through the
  // steps that follow, so the object must keep it.
  std::function<Collider&(SceneObject&)> make;
  bool warns = true;  // an empty point list is one not given yet: no warning
};

class PhysicsBadShapes : public ::testing::TestWithParam<BadShape> {};

TEST_P(PhysicsBadShapes, RefusedQuietly) {
  PhysicsFixture f;
  std::vector<std::string> warnings;
  // Installed before the collider is made, so the first refusal is heard. It is declared after the
  // fixture and the list, so it is destroyed before them and never writes to a dead vector.
  const ScopedLogSink sink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::warning) warnings.emplace_back(text);
  });
  SceneObject& o = f.make("Bad");
  Collider& c = GetParam().make(o);
  EXPECT_FALSE(c.has_shape());
  EXPECT_NE(c.problem(), nullptr);
  f.crate("Crate", {0.0f, 2.0f});
  f.step(60);
  // One line, naming the object, however often the collider is rebuilt or polled.
  c.rebuild();
  f.step();
  std::string heard;
  for (const auto& w : warnings) heard += w + "\n";
  // An assert, because warnings[0] is read next; the joined text shows what was logged when the
  // count is wrong.
  ASSERT_EQ(warnings.size(), GetParam().warns ? 1u : 0u) << heard;
  if (GetParam().warns) {
    EXPECT_NE(warnings[0].find("Bad"), std::string::npos);
  }
  // The ray runs from x = -5 to 5 at height 0. It must find neither the refused shape nor the
  // crate, which started at 2 and should have fallen past by now.
  EXPECT_FALSE(f.physics().ray_cast({-5, 0}, {1, 0}, 10, LayerMask::all()).has_value());
}

// Writes the fields directly instead of through setters and then rebuilds, so the bad values face
// the shape check together, and a shape built from the defaults has to go too. C is spelled out at
// each call because it cannot be deduced from a lambda.
template <class C>
C& add_collider(SceneObject& o, const std::function<void(C&)>& set) {
  auto& c = o.add<C>();
  set(c);
  c.rebuild();
  return c;
}

// NaN makes every ordered comparison false, so a check like "size <= 0" lets it through; that is
// why it gets cases of its own.
const float kNan = std::nanf("");

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsBadShapes,
    ::testing::Values(
        BadShape{"BoxZeroWidth",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<BoxCollider>(o, [](auto& c) { c.size = {0.0f, 1.0f}; });
                 }},
        BadShape{"BoxNegative",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<BoxCollider>(o, [](auto& c) { c.size = {-1.0f, 1.0f}; });
                 }},
        BadShape{"BoxNan",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<BoxCollider>(o, [](auto& c) { c.size = {kNan, 1.0f}; });
                 }},
        BadShape{"BoxNanOffset",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<BoxCollider>(o, [](auto& c) { c.offset = {kNan, 0.0f}; });
                 }},
        BadShape{"BoxHuge",
                 [](SceneObject& o) -> Collider& {
                   // The Body brings mass into it: 1e30 * 1e30 is 1e60, far beyond the largest
                   // float of about 3.4e38, so the area becomes infinite.
                   o.add<Body>();
                   return add_collider<BoxCollider>(o, [](auto& c) { c.size = {1e30f, 1e30f}; });
                 }},
        BadShape{"BoxTiny",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<BoxCollider>(o, [](auto& c) { c.size = {1e-6f, 1e-6f}; });
                 }},
        BadShape{"BoxOnZeroScale",
                 [](SceneObject& o) -> Collider& {
                   // The size is a valid default here; the zero comes from the object's scale, so
                   // the check has to look at the scaled shape.
                   o.set_local_scale({0.0f, 1.0f, 1.0f});
                   return o.add<BoxCollider>();
                 }},
        BadShape{"BoxOnNanPosition",
                 [](SceneObject& o) -> Collider& {
                   o.set_position({kNan, 0.0f, 0.0f});
                   return o.add<BoxCollider>();
                 }},
        BadShape{"BoxSeenEdgeOn",
                 [](SceneObject& o) -> Collider& {
                   o.set_local_euler({90.0f, 0.0f, 0.0f});  // its y axis points along z
                   return o.add<BoxCollider>();
                 }},
        BadShape{"CircleZero",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<CircleCollider>(o, [](auto& c) { c.radius = 0.0f; });
                 }},
        BadShape{"CircleNan",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<CircleCollider>(o, [](auto& c) { c.radius = kNan; });
                 }},
        BadShape{"PolygonCollinear",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<PolygonCollider>(o, [](auto& c) { c.points = {{-1, 0}, {0, 0}, {1, 0}}; });
                 }},
        BadShape{"PolygonNearlyCollinear",
                 [](SceneObject& o) -> Collider& {
                   // The area is about 1e-7, not exactly 0, so comparing with zero would not catch
                   // it.
                   return add_collider<PolygonCollider>(o, [](auto& c) { c.points = {{-1, 0}, {0, 1e-7f}, {1, 0}}; });
                 }},
        BadShape{"PolygonDuplicates",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<PolygonCollider>(o, [](auto& c) {
                     // Four points but just two distinct ones, fewer than a polygon needs.
                     c.points = {{0, 0}, {0, 0}, {1, 1}, {1, 1}};
                   });
                 }},
        BadShape{"PolygonWelded",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<PolygonCollider>(o, [](auto& c) {
                     // Distinct on paper, but Box2D welds vertices closer than half its linear
                     // slop, 0.0025, and these are at most about 0.0014 apart, which leaves a
                     // single point.
                     c.points = {{0, 0}, {0.001f, 0}, {0, 0.001f}};
                   });
                 }},
        BadShape{"PolygonNine",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<PolygonCollider>(o, [](auto& c) {
                     for (int i = 0; i < 9; ++i) {
                       // Steps of 0.698 rad, about 40 degrees, put nine distinct points on a
                       // circle. The shape is convex and fails on count alone, as Box2D's polygons
                       // take eight vertices by default.
                       const float a = static_cast<float>(i) * 0.698f;
                       c.points.push_back({std::cos(a), std::sin(a)});
                     }
                   });
                 }},
        BadShape{"PolygonConcave",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<PolygonCollider>(o, [](auto& c) {
                     // (0, -0.5) dents the right side inwards. Box2D would build the convex hull
                     // and silently drop that point, giving a shape other than the one asked for.
                     c.points = {{-1, -1}, {1, -1}, {0, -0.5f}, {1, 1}, {-1, 1}};
                   });
                 }},
        BadShape{"PolygonNan",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<PolygonCollider>(o, [](auto& c) { c.points = {{0, 0}, {1, kNan}, {0, 1}}; });
                 }},
        BadShape{"PolygonEmpty", [](SceneObject& o) -> Collider& { return o.add<PolygonCollider>(); }, false},
        BadShape{"EdgeOnePoint",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<EdgeCollider>(o, [](auto& c) { c.points = {{0, 0}}; });
                 }},
        BadShape{"EdgeSamePoints",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<EdgeCollider>(o, [](auto& c) { c.points = {{0, 0}, {0.001f, 0}, {0, 0}}; });
                 }},
        BadShape{"ChainLoopOfTwo",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<ChainCollider>(o, [](auto& c) {
                     // The last point repeats the first, so once closed the loop has two distinct
                     // corners, and Box2D needs three.
                     c.points = {{-3, 0}, {3, 0}, {-3, 0}};
                     c.loop = true;
                   });
                 }},
        BadShape{"ChainNan",
                 [](SceneObject& o) -> Collider& {
                   return add_collider<ChainCollider>(o, [](auto& c) { c.points = {{-3, 0}, {kNan, 0}, {3, 0}}; });
                 }},
        BadShape{"TinyFarOnDynamicBody",
                 [](SceneObject& o) -> Collider& {
                   // Inertia about its centre would round to nothing: Box2D asserts on that.
                   o.add<Body>().set_gravity_scale(0.0f);
                   return add_collider<CircleCollider>(o, [](auto& c) {
                     // About its own centre the circle's inertia is m * 0.01² / 2, against m *
                     // 5000² about the body's origin: a ratio of 2e-12, below float precision, so
                     // subtracting one from the other leaves nothing.
                     c.radius = 0.01f;
                     c.offset = {5000.0f, 0.0f};
                   });
                 }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(PhysicsBodies, BadValuesThroughTheBodyAreIgnored) {
  PhysicsFixture f;
  SceneObject& crate = f.crate("Crate", {0.0f, 0.0f}, 0.0f);
  Body& b = f.body(crate);
  b.set_velocity({kNan, 1.0f});
  b.add_force({INFINITY, 0.0f});
  b.add_impulse({kNan, kNan});
  b.set_angular_velocity(kNan);
  b.set_mass(kNan);
  b.set_gravity_scale(kNan);
  // This one comes in through the object rather than the Body, so it has to be stopped where the
  // step picks up moves made by code.
  crate.set_position({kNan, 0.0f, 0.0f});
  f.step(3);
  EXPECT_TRUE(std::isfinite(b.position().x));
  EXPECT_TRUE(std::isfinite(b.velocity().x));
  // A good position afterwards must still be taken, which shows that the earlier values did not
  // leave the body stuck.
  crate.set_position({1.0f, 2.0f, 0.0f});
  f.step();
  EXPECT_NEAR(b.position().x, 1.0f, 1e-5f);
}

// Content gives these fields; a minimal context is enough to read them.
class NoContext final : public PrepareContext {
 public:
  // Throws instead of returning an index, which a parser could take for a real object.
  std::size_t object_index(const Json&) override { throw FieldError("no objects"); }
  TemplateRef template_named(const std::string&) override { return {}; }
  int layer_named(const std::string&) override { return 0; }
  std::string asset_named(const std::string&, const std::string& name) override { return name; }
};

TEST(PhysicsContent, PolygonPointsAndBodyTypeAreCheckedWhenRead) {
  NoContext ctx;
  EXPECT_EQ(FieldTraits<PolygonPoints>::parse(Json::parse("[[0,0],[1,0],[1,1],[0,1]]"), ctx).size(), 4u);
  // (0.5, 0) lies on the edge between the first two points, which is not a dent, so the list is
  // accepted. The size of 4 shows that the points are kept as given, not reduced to their hull.
  EXPECT_EQ(FieldTraits<PolygonPoints>::parse(Json::parse("[[0,0],[1,0],[0.5,0],[0,1]]"), ctx).size(), 4u);
  // In order: too few points, points without area, a dent, nine points, and an element that is not
  // a point.
  for (const char* bad : {"[[0,0],[1,0]]", "[[0,0],[1,0],[2,0]]", "[[-1,-1],[1,-1],[0,-0.5],[1,1],[-1,1]]",
                          "[[0,0],[1,0],[2,0],[3,0],[3,1],[2,2],[1,2],[0,2],[0,1]]", "[[0,0],[1,0],\"x\"]"}) {
    EXPECT_THROW(FieldTraits<PolygonPoints>::parse(Json::parse(bad), ctx), FieldError) << bad;
  }
  EXPECT_EQ(FieldTraits<BodyType>::parse(Json("static"), ctx), BodyType::static_body);
  // The type may be given by name or by number; 1 is kinematic, and 3 is beyond the last value.
  EXPECT_EQ(FieldTraits<BodyType>::parse(Json(1), ctx), BodyType::kinematic);
  EXPECT_THROW(FieldTraits<BodyType>::parse(Json(3), ctx), FieldError);
  EXPECT_THROW(FieldTraits<BodyType>::parse(Json("floating"), ctx), FieldError);
  // Every class is registered under its content name.
  const ComponentRegistry r = full_registry();
  for (const char* name : {"Body", "BoxCollider", "CircleCollider", "PolygonCollider", "EdgeCollider", "ChainCollider",
                           "ParticleEmitter"}) {
    EXPECT_NE(r.find(name), nullptr) << name;
  }
  EXPECT_NE(r.find("Body")->find_field("freezePositionX"), nullptr);
  EXPECT_NE(r.find("BoxCollider")->find_field("bounciness"), nullptr);
}

TEST(PhysicsBodies, CollidersBeforeTheirBodyMoveOver) {
  PhysicsFixture f;
  SceneObject& o = f.make("Crate");
  o.set_position({0.0f, 3.0f, 0.0f});
  auto& box = o.add<BoxCollider>();  // before the Body: starts on a static body of its own
  EXPECT_EQ(box.body(), nullptr);
  auto& body = o.add<Body>();
  EXPECT_EQ(box.body(), &body);
  // One entry shows that the box was not listed twice. Resting at 0.5 later shows that its shape
  // moved over as well, since a body without one would drop through the ground.
  EXPECT_EQ(body.colliders().size(), 1u);
  f.ground();
  f.step(100);
  EXPECT_NEAR(o.position().y, 0.5f, 0.02f);
}

// A tile layer's object carries its colliders without a Body: they share one static body, and
// leave and come back together when the object is deactivated, activated and removed.
TEST(PhysicsBodies, BodylessCollidersOfAnObjectShareOneStaticBody) {
  PhysicsFixture f;
  SceneObject& terrain = f.make("Terrain");
  constexpr int kTiles = 2000;
  for (int i = 0; i < kTiles; ++i) {
    auto& c = terrain.add<BoxCollider>();
    // Tiles sit 2 apart from x = -2000 to 1998, with their tops at 0. Tile 1000 is centred on x =
    // 0, right under the crate.
    c.set_offset({2.0f * static_cast<float>(i) - static_cast<float>(kTiles), -0.5f});
  }
  SceneObject& crate = f.crate("Crate", {0.0f, 2.0f});
  auto& heard = PhysicsFixture::record(crate);
  // Counts by walking Box2D's own lists, so the result does not depend on what the components
  // believe they have.
  const auto fixtures = [&] {
    int n = 0;
    for (const b2Body* b = f.physics().native().GetBodyList(); b; b = b->GetNext()) {
      for (const b2Fixture* x = b->GetFixtureList(); x; x = x->GetNext()) ++n;
    }
    return n;
  };
  EXPECT_EQ(f.physics().native().GetBodyCount(), 2);  // the terrain's and the crate's
  EXPECT_EQ(fixtures(), kTiles + 1);
  f.step(100);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
  ASSERT_EQ(heard.count("contact_begin"), 1);
  EXPECT_EQ(heard.first("contact_begin")->other, &terrain);

  terrain.set_active(false);
  // Read before any step: the shared body must leave the world at once, while the crate hears the
  // contact's end in the step after.
  EXPECT_EQ(f.physics().native().GetBodyCount(), 1);
  f.step();
  EXPECT_EQ(heard.count("contact_end"), 1);
  terrain.set_active(true);
  // The full set is back at once as well, again without a step.
  EXPECT_EQ(fixtures(), kTiles + 1);
  f.step(100);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.05f) << "landed again on the colliders that came back";
  EXPECT_EQ(heard.count("contact_begin"), 2);

  f.engine().remove(&terrain);
  f.step(2);  // removed at the end of the first frame, the end heard in the next
  EXPECT_EQ(f.physics().native().GetBodyCount(), 1);
  EXPECT_EQ(heard.count("contact_end"), 2);
}

}  // namespace
}  // namespace torvund::testing
