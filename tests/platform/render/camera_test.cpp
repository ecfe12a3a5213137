// The camera's mapping from the world to the logical screen, and which cameras see what.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/draw_context.hpp"
#include "platform/render/sprite_library.hpp"
#include "tests/platform/render/render_fixture.hpp"

namespace torvund::testing {
namespace {

struct MappingCase {
  const char* name;
  friend void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }
  Vec3 world;
  Vec3 viewport;
  Vec2 screen;  // logical pixels, y down
};

// Camera at (2, 1, -10), size 5, 640x360: the view is x -6.89..10.89, y -4..6, 36 px a unit.
class ScreenMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ScreenMapping, WorldViewportAndScreenAgree) {
  Stage f;
  SceneObject& o = f.make("Cam");
  o.set_position({2, 1, -10});
  Camera& cam = o.add<Camera>();
  DrawList list;
  list.width = kLogicalWidth;
  list.height = kLogicalHeight;
  DrawPass pass;
  SpriteLibrary sprites("/nonexistent");
  DrawContext ctx(list, pass, cam, sprites);

  const auto& c = GetParam();
  const Vec3 v = cam.world_to_viewport(c.world);
  EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
  EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
  EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
  const Vec2 s = ctx.to_screen(c.world);
  EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
  EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
  // The camera's own screen counts pixels up from the bottom; back to the world from there.
  const Vec3 back = cam.screen_to_world({c.screen.x, static_cast<float>(kLogicalHeight) - c.screen.y});
  EXPECT_NEAR(back.x, c.world.x, 1e-3f);
  EXPECT_NEAR(back.y, c.world.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ScreenMapping,
    ::testing::Values(MappingCase{"centre", {2, 1, 0}, {0.5f, 0.5f, 10}, {320, 180}},
                      MappingCase{"one_unit_right_and_up", {3, 2, -10}, {0.5f + 1.0f / 17.7778f, 0.6f, 0}, {356, 144}},
                      MappingCase{"bottom_left_corner", {2 - 8.88889f, -4, 5}, {0, 0, 15}, {0, 360}},
                      MappingCase{"top_right_corner", {2 + 8.88889f, 6, 0}, {1, 1, 10}, {640, 0}},
                      MappingCase{"outside_left_below", {-10, -6, 0}, {-0.175f, -0.2f, 10}, {-112, 432}}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct SeenCase {
  const char* name;
  friend void PrintTo(const SeenCase& c, std::ostream* os) { *os << c.name; }
  Vec3 position;
  int layer;
  bool seen;
};

// Two cameras: "Wide" at the origin draws every layer but 3; "Far" at x = 100 draws only 3.
class SeenByCameras : public ::testing::TestWithParam<SeenCase> {};

TEST_P(SeenByCameras, ARendererIsSeenWhenACameraDrawingItsLayerHasItInView) {
  DrawFixture d;
  Camera& wide = d.camera("Wide");
  wide.culling_mask.bits = ~(1u << 3);
  Camera& far = d.camera("Far", {100, 0, -10});
  far.culling_mask.bits = 1u << 3;
  SpriteRenderer& r = d.sprite("Thing", GetParam().position, "");
  r.object().set_layer(GetParam().layer);
  d.frame();
  EXPECT_EQ(r.seen(), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Views, SeenByCameras,
                         ::testing::Values(SeenCase{"inside_wide", {0, 0, 0}, 0, true},
                                           SeenCase{"overlapping_wide_edge", {9.3f, 0, 0}, 0, true},
                                           SeenCase{"just_past_wide_edge", {9.5f, 0, 0}, 0, false},
                                           SeenCase{"inside_wide_on_culled_layer", {0, 0, 0}, 3, false},
                                           SeenCase{"inside_far_on_its_layer", {100, 4, 0}, 3, true},
                                           SeenCase{"inside_far_on_another_layer", {100, 4, 0}, 0, false},
                                           SeenCase{"between_the_views", {50, 0, 0}, 3, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

struct InvisibleCounter : Component {
  static constexpr std::string_view kTypeName = "InvisibleCounter";
  int told = 0;
  void became_invisible() override { ++told; }
};

// Headless runs never draw, yet a renderer leaving every view is still told, once.
TEST(SeenByCameras, LeavingEveryViewIsToldWithoutAnyBackend) {
  using Counter = InvisibleCounter;
  Stage f;
  f.make("Cam").add<Camera>();
  SceneObject& o = f.make("Thing");
  o.add<Renderer>();
  Counter& c = o.add<Counter>();
  f.frames(2);
  o.set_position({30, 0, 0});
  f.frames(3);
  EXPECT_EQ(c.told, 1);
}

}  // namespace
}  // namespace torvund::testing
