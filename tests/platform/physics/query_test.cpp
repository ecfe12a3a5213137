/*
 * Checks ray casts, line casts and circle overlaps against a small row of boxes on the x axis.
 * Each test builds its own QueryScene, so world settings changed in one do not leak into another.
 * The parameterised ray test passes its settings with the call, while the other tests change the
 * world's query_settings() and rely on the short forms picking them up. Expected numbers follow
 * from the box faces, which lie 0.5 either side of each centre.
 */
#include <algorithm>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.hpp"

namespace torvund::testing {
namespace {

// Along the x axis: a trigger at 3, a solid box at 5 and one at 8 on layer 3; all 1x1.
struct QueryScene : PhysicsFixture {
  SceneObject& zone = wall("Zone", {3.0f, 0.0f}, {1.0f, 1.0f});
  SceneObject& box = wall("Box", {5.0f, 0.0f}, {1.0f, 1.0f});
  SceneObject& far = wall("Far", {8.0f, 0.0f}, {1.0f, 1.0f}, 3);
  QueryScene() { zone.get<BoxCollider>()->set_trigger(true); }
  SceneObject* named(const char* n) { return n ? find(n) : nullptr; }
};

struct RayCase {
  const char* name;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
  Vec2 origin;
  float distance;
  std::uint32_t mask;
  QuerySettings settings;
  const char* expect_object;  // nullptr: no hit
  float expect_distance;
};

class PhysicsRayCast : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRayCast, FirstHitOnMask) {
  QueryScene s;
  const RayCase& c = GetParam();
  const auto hit = s.physics().ray_cast(c.origin, {1.0f, 0.0f}, c.distance, LayerMask{c.mask}, c.settings);
  if (!c.expect_object) {
    // The message is evaluated only when the check fails, and then hit holds a value, so the
    // dereference is valid.
    EXPECT_FALSE(hit.has_value()) << hit->object->name();
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, s.named(c.expect_object));
  EXPECT_EQ(hit->collider, s.named(c.expect_object)->get<BoxCollider>());
  EXPECT_NEAR(hit->distance, c.expect_distance, 1e-3f);
  EXPECT_NEAR(hit->point.x, c.origin.x + c.expect_distance, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);  // the face hit, or against the ray from inside
}

constexpr std::uint32_t kAll = 0xffffffffu;
constexpr QuerySettings kDefault{};
// The first flag, false here, leaves triggers out; the second, false in kPassOut, ignores a
// collider that the ray starts inside.
constexpr QuerySettings kNoTriggers{false, true};
constexpr QuerySettings kPassOut{true, false};

// Distances run from the origin to the near face: Zone 2.5, Box 4.5, Far 7.5. From x = 5, inside
// Box, the default reports Box at 0, while kPassOut goes on to Far at 7.5 - 5 = 2.5. A zero length
// still finds a collider that contains the origin.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsRayCast,
                         ::testing::Values(RayCase{"TriggerFirst", {0, 0}, 20, kAll, kDefault, "Zone", 2.5f},
                                           RayCase{"TriggersOff", {0, 0}, 20, kAll, kNoTriggers, "Box", 4.5f},
                                           RayCase{"MaskOnlyLayer3", {0, 0}, 20, 1u << 3, kDefault, "Far", 7.5f},
                                           RayCase{"MaskExcludesAll", {0, 0}, 20, 1u << 7, kDefault, nullptr, 0},
                                           RayCase{"TooShort", {0, 0}, 2, kAll, kDefault, nullptr, 0},
                                           RayCase{"JustLongEnough", {0, 0}, 2.6f, kAll, kDefault, "Zone", 2.5f},
                                           RayCase{"StartInside", {5, 0}, 20, kAll, kDefault, "Box", 0.0f},
                                           RayCase{"StartInsidePassesOut", {5, 0}, 20, kAll, kPassOut, "Far", 2.5f},
                                           RayCase{"StartInsideMaskedOut", {5, 0}, 20, 1u << 3, kDefault, "Far", 2.5f},
                                           RayCase{"StartInsideTriggerOff", {3, 0}, 20, kAll, kNoTriggers, "Box", 1.5f},
                                           RayCase{"ZeroLengthInside", {5, 0}, 0, kAll, kDefault, "Box", 0.0f},
                                           RayCase{"ZeroLengthOutside", {4, 0}, 0, kAll, kDefault, nullptr, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(PhysicsQueries, LineCastAndWorldSettings) {
  QueryScene s;
  auto name = [](const std::optional<RayHit>& h) { return h ? h->object->name() : std::string("none"); };
  EXPECT_EQ(name(s.physics().line_cast({0, 0}, {4, 0}, LayerMask::all())), "Zone");
  EXPECT_EQ(name(s.physics().line_cast({0, 0}, {2, 0}, LayerMask::all())), "none");
  EXPECT_EQ(name(s.physics().line_cast({10, 0}, {0, 0}, LayerMask::all())), "Far");
  const auto back = s.physics().line_cast({10, 0}, {0, 0}, LayerMask::all());
  EXPECT_NEAR(back->normal.x, 1.0f, 1e-4f);
  // Coming from x = 10, the line meets Far's right face at 8.5, which is 1.5 of its 10 units:
  // 0.15.
  EXPECT_NEAR(back->fraction, 0.15f, 1e-4f);
  // The world's settings are the default for the short forms.
  s.physics().query_settings().hit_triggers = false;
  EXPECT_EQ(name(s.physics().line_cast({0, 0}, {6, 0}, LayerMask::all())), "Box");
  s.physics().query_settings().start_in_colliders = false;
  // hit_triggers is still false here; the ray starts inside Box, ignores it and goes on to Far.
  EXPECT_EQ(name(s.physics().ray_cast({5, 0}, {1, 0}, 20, LayerMask::all())), "Far");
  // Nonsense asks nothing of Box2D.
  EXPECT_FALSE(s.physics().ray_cast({0, 0}, {1, 0}, std::nanf(""), LayerMask::all()));
  EXPECT_FALSE(s.physics().line_cast({0, 0}, {std::nanf(""), 0}, LayerMask::all()));
  EXPECT_FALSE(s.physics().ray_cast({0, 0}, {1, 0}, -1, LayerMask::all()));
}

TEST(PhysicsQueries, DisabledAndInactiveAreNeverReported) {
  QueryScene s;
  s.zone.get<BoxCollider>()->set_enabled(false);  // before any step: queries check the flag
  s.box.set_active(false);
  auto hit = s.physics().ray_cast({0, 0}, {1, 0}, 20, LayerMask::all());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &s.far);
  // The circle spans x 2.8 to 5.2, so it would touch both Zone (up to 3.5) and Box (from 4.5) if
  // they were on.
  EXPECT_TRUE(s.physics().overlap_circle({4, 0}, 1.2f, LayerMask::all()).empty());
  s.box.set_active(true);
  s.step();
  hit = s.physics().ray_cast({0, 0}, {1, 0}, 20, LayerMask::all());
  EXPECT_EQ(hit->object, &s.box);
}

TEST(PhysicsQueries, CircleOverlapReturnsAllOnMaskOnce) {
  QueryScene s;
  SceneObject& fence = s.make("Fence");
  // Five points make four segments, several of them within the circle, yet the one collider must
  // be listed once. The sort below keeps duplicates, so a repeated Fence would fail the
  // comparison.
  fence.add<EdgeCollider>().set_points({{4.0f, -2.0f}, {4.0f, -0.5f}, {4.1f, 0.0f}, {4.0f, 0.5f}, {4.0f, 2.0f}});
  auto names = [&](LayerMask mask, QuerySettings settings = {}) {
    s.physics().query_settings() = settings;
    std::vector<std::string> out;
    for (Collider* c : s.physics().overlap_circle({4.0f, 0.0f}, 1.2f, mask)) out.push_back(c->object().name());
    std::sort(out.begin(), out.end());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(LayerMask::all()), (Names{"Box", "Fence", "Zone"}));
  EXPECT_EQ(names(LayerMask::all(), kNoTriggers), (Names{"Box", "Fence"}));
  EXPECT_EQ(names(LayerMask{1u << 3}), Names{});
  // Reaching the far box too.
  std::vector<Collider*> reused;
  s.physics().query_settings() = {};
  // Spans x 5.4 to 7.6, just past Box's right face at 5.5 and Far's left face at 7.5.
  s.physics().overlap_circle({6.5f, 0.0f}, 1.1f, LayerMask::all(), reused);
  EXPECT_EQ(reused.size(), 2u);
  // The vector goes in still holding two entries; a size of 1 afterwards shows that the call
  // replaces the contents instead of appending.
  s.physics().overlap_circle({6.5f, 0.0f}, 1.1f, LayerMask{1u << 3}, reused);
  ASSERT_EQ(reused.size(), 1u);
  EXPECT_EQ(&reused[0]->object(), &s.far);
}

}  // namespace
}  // namespace torvund::testing
