// What a frame draws, as the headless backend records it: passes per camera, sorting,
// materials, sheets, flips, and content checks of what renderers name.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/render/floor_renderer.hpp"
#include "platform/render/material.hpp"
#include "tests/render/render_fixture.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Sets up cameras and renderers, runs a frame, and reads the resulting draw list: one pass per
// drawing camera, each holding its items in draw order with screen corners, source texels and
// colour. Expected positions follow from 36 pixels per world unit around the screen centre (320,
// 180). Other tests call the texture-splitting function directly, collect warnings through a log
// sink, or load broken scenes and read the error. Content files have to be written before the
// frame that uses them.
std::vector<std::string> pass_names(const DrawList& list) {
  std::vector<std::string> out;
  for (const auto& p : list.passes) out.push_back(p.name);
  return out;
}

// Checks opposite corners only, which is enough for an upright rectangle; mirrored items swap what
// corners 0 and 2 mean on screen.
void expect_corners(const DrawItem& item, Vec2 tl, Vec2 br) {
  EXPECT_NEAR(item.corners[0].x, tl.x, 1e-3f);
  EXPECT_NEAR(item.corners[0].y, tl.y, 1e-3f);
  EXPECT_NEAR(item.corners[2].x, br.x, 1e-3f);
  EXPECT_NEAR(item.corners[2].y, br.y, 1e-3f);
}

// Source rectangles are in texels, not 0..1: the whole 8x4 strip is {0, 0} to {8, 4}.
void expect_src(const DrawItem& item, Rect want) {
  EXPECT_NEAR(item.src.min.x, want.min.x, 1e-4f);
  EXPECT_NEAR(item.src.min.y, want.min.y, 1e-4f);
  EXPECT_NEAR(item.src.max.x, want.max.x, 1e-4f);
  EXPECT_NEAR(item.src.max.y, want.max.y, 1e-4f);
}

class Drawing : public ::testing::Test {
 protected:
  // The strip is 8 texels wide, so a quarter of it is a whole 2 texels and the expected source
  // rectangles stay easy to work out.
  Drawing() {
    d.content.solid_png("dot", 2, 2, kRed);
    d.content.solid_png("strip", 8, 4, kGreen);
  }
  DrawFixture d;
};

TEST_F(Drawing, CamerasDrawInDepthOrderEachWithItsClearMode) {
  Camera& b = d.camera("B");
  b.depth = 2;
  b.background = {0, 1, 0, 1};
  Camera& a = d.camera("A");
  a.depth = -1;
  a.background = {1, 0, 0, 1};
  Camera& c = d.camera("C");
  // Such a camera's pass is recorded with clear mode none, so it draws over the picture left by
  // the passes before it.
  c.clear = Camera::Clear::depth_only;
  d.camera("D");  // same depth as C, made later
  Camera& off = d.camera("Off");
  // The lowest depth of all, so it would head the list if disabled cameras were not left out.
  off.depth = -5;
  off.set_enabled(false);
  d.sprite("Dot", {0, 0, 0}, "dot");

  const DrawList& frame = d.frame();
  // Ascending depth, with ties in creation order: -1, then C and D at their shared depth, then 2.
  ASSERT_THAT(pass_names(frame), ElementsAre("A", "C", "D", "B"));
  EXPECT_EQ(frame.passes[0].clear, DrawPass::Clear::solid_color);
  EXPECT_EQ(frame.passes[0].background, (Color{1, 0, 0, 1}));
  EXPECT_EQ(frame.passes[1].clear, DrawPass::Clear::none);
  EXPECT_EQ(frame.passes[3].clear, DrawPass::Clear::solid_color);
  EXPECT_EQ(frame.passes[3].background, (Color{0, 1, 0, 1}));
  // Every camera that sees the dot draws it.
  for (const auto& p : frame.passes) EXPECT_EQ(p.items.size(), 1u) << p.name;
}

TEST_F(Drawing, ACameraDrawsOnlyWhatItSeesOnTheLayersItDraws) {
  Camera& cam = d.camera();
  // Every layer bit is set except bit 4, so only objects on layer 4 are skipped.
  cam.culling_mask.bits = ~(1u << 4);
  const auto& in_view = d.sprite("InView", {0, 0, 0}, "dot");
  // 20 units is 720 pixels from the centre, while the screen reaches only 320 pixels to either
  // side.
  d.sprite("OutOfView", {20, 0, 0}, "dot");
  // Lies within view, so the layer mask is the only thing that can remove it; the disabled and
  // inactive sprites below are in view for the same reason.
  d.sprite("Culled", {1, 0, 0}, "dot").object().set_layer(4);
  d.sprite("Disabled", {0, 1, 0}, "dot").set_enabled(false);
  d.sprite("Inactive", {0, -1, 0}, "dot").object().set_active(false);
  const DrawList& frame = d.frame();
  ASSERT_EQ(frame.passes.size(), 1u);
  ASSERT_EQ(frame.passes[0].items.size(), 1u);
  EXPECT_EQ(frame.passes[0].items[0].object, in_view.object().id());
}

// Sorting layer, then order, then farther first (z away from the camera), then creation.
TEST_F(Drawing, RenderersDrawBySortingLayerOrderThenDistance) {
  d.camera();
  struct Placed {
    const char* name;
    int layer;
    int order;
    float z;
  };
  // Listed out of draw order on purpose, so that merely keeping creation order would fail.
  const std::vector<Placed> placed = {{"Back", -1, 5, 0},  {"A", 0, 0, 0},  {"FarB", 0, 0, 5}, {"Mid", 0, 1, 0},
                                      {"Front", 2, -3, 0}, {"A2", 0, 0, 0}, {"Near", 0, 0, -3}};
  std::map<std::uint64_t, std::string> names;
  for (const auto& p : placed) {
    auto& r = d.sprite(p.name, {0, 0, p.z}, "dot");
    r.sorting_layer = p.layer;
    r.order = p.order;
    names[r.object().id()] = p.name;
  }
  std::vector<std::string> drawn;
  for (const auto& item : d.frame().passes.at(0).items) drawn.push_back(names[item.object]);
  // Back comes first by its layer despite order 5, and Front last despite order -3. Within layer
  // 0, order 0 the z values run 5, 0, 0, -3, with A before A2 because it was made earlier; Mid's
  // order 1 then outranks distance.
  EXPECT_THAT(drawn, ElementsAre("Back", "FarB", "A", "A2", "Near", "Mid", "Front"));
}

// The texture coordinate runs from u0 to u1 along an edge. Each span gives the part of the edge it
// covers (a0..a1, as fractions) and the part of a single repeat shown there (t0..t1).
struct SpanCase {
  const char* name;
  float u0;
  float u1;
  std::vector<TextureSpan> spans;
};

class TextureRuns : public ::testing::TestWithParam<SpanCase> {};

TEST_P(TextureRuns, SplitIntoSpansWithinOneRepeat) {
  const auto got = split_texture_run(GetParam().u0, GetParam().u1);
  // Fatal on purpose: the loop below indexes the expected spans by the actual count.
  ASSERT_EQ(got.size(), GetParam().spans.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    const auto& w = GetParam().spans[i];
    EXPECT_NEAR(got[i].a0, w.a0, 1e-5f) << i;
    EXPECT_NEAR(got[i].a1, w.a1, 1e-5f) << i;
    EXPECT_NEAR(got[i].t0, w.t0, 1e-5f) << i;
    EXPECT_NEAR(got[i].t1, w.t1, 1e-5f) << i;
  }
}

// From 0.25 to 1.25 the run crosses a repeat at 1, three quarters along, so it splits at a = 0.75.
// A mirrored run keeps t ascending and reverses a instead. With equal ends there is no length to
// divide by, and one span shows the single coordinate 0.5 over the whole edge. At a million,
// floats are 1/16 apart, so .25 is still exact and the result equals offset_quarter.
INSTANTIATE_TEST_SUITE_P(
    Materials, TextureRuns,
    ::testing::Values(
        SpanCase{"plain", 0, 1, {{0, 1, 0, 1}}},
        SpanCase{"offset_quarter", 0.25f, 1.25f, {{0, 0.75f, 0.25f, 1}, {0.75f, 1, 0, 0.25f}}},
        SpanCase{"negative_offset", -0.5f, 0.5f, {{0, 0.5f, 0.5f, 1}, {0.5f, 1, 0, 0.5f}}},
        SpanCase{"repeated_twice", 0, 2, {{0, 0.5f, 0, 1}, {0.5f, 1, 0, 1}}},
        SpanCase{"mirrored", 1, 0, {{1, 0, 0, 1}}},
        SpanCase{"after_a_long_scroll", 1000000.25f, 1000001.25f, {{0, 0.75f, 0.25f, 1}, {0.75f, 1, 0, 0.25f}}},
        SpanCase{"zero_scale", 0.5f, 0.5f, {{0, 1, 0.5f, 0.5f}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Without a cap, this run would ask for a million spans, and so a million draw items, from one
// material value.
TEST(TextureRunsCap, AHugeScaleStopsAtTheRepeatCap) {
  EXPECT_EQ(split_texture_run(0, 1e6f).size(), static_cast<std::size_t>(kMaxTextureRepeats));
}

// A 2x1 renderer at the origin covers pixels 284..356 x 162..198.
TEST_F(Drawing, MaterialOffsetShiftsTheTextureAcrossTheRectangle) {
  d.camera();
  auto& r = d.sprite("Road", {0, 0, 0}, "strip", {2, 1});
  r.material().offset = {0.25f, 0};
  const auto& items = d.frame().passes.at(0).items;
  ASSERT_EQ(items.size(), 2u);
  // An offset of 0.25 skips 2 of the 8 texels. The remaining 6 fill three quarters of the 72
  // pixels, 284..338, and the 2 that wrap round fill the last 18.
  expect_src(items[0], {{2, 0}, {8, 4}});
  expect_corners(items[0], {284, 162}, {338, 198});
  expect_src(items[1], {{0, 0}, {2, 4}});
  expect_corners(items[1], {338, 162}, {356, 198});

  // Scrolled by a whole repeat it looks as it did unscrolled.
  r.material().offset = {1, 0};
  const auto& again = d.frame().passes.at(0).items;
  // Also a single item again: a run from 1 to 2 touches the next repeat only at its end, which
  // must not add an empty piece.
  ASSERT_EQ(again.size(), 1u);
  expect_src(again[0], {{0, 0}, {8, 4}});
}

// Perspective is the far edge's width as a fraction of the near edge's, so 0.5 halves it and
// smaller values narrow the floor more steeply.
FloorRenderer& floor(DrawFixture& d, const std::string& name, const std::string& sprite, Vec2 size, float perspective) {
  auto& r = d.f.make(name).add<FloorRenderer>();
  r.sprite = sprite;
  r.size = size;
  r.perspective = perspective;
  return r;
}

// A floor 4 x 2 units at the origin (pixels 248..392 across, 144..216 down) whose far edge is
// half as wide as its near one: rows narrow toward the top and the texture crowds there, a
// third of it below mid-height (depth 1 / width: at half height the width is 0.75).
TEST_F(Drawing, AFloorNarrowsUpwardAndCrowdsItsTextureIntoTheDistance) {
  d.content.solid_png("tall", 8, 64, kGreen);  // 64 texel rows: far pieces take several
  d.camera();
  auto& r = floor(d, "Floor", "tall", {4, 2}, 0.5f);
  // A piece's near (lower) and far edges on screen, and the texture v each shows; a piece
  // drawn mirrored in v has its src's top at the bottom.
  struct Row {
    float near_y, far_y, near_v, far_v, near_left, near_right, far_left, far_right;
  };
  // Draws a new frame and turns its items into rows ordered from the viewer outward, so it can be
  // called again after the renderer is changed.
  const auto rows = [&] {
    std::vector<Row> out;
    for (const DrawItem& item : d.frame().passes.at(0).items) {
      // Corners follow the image, not the screen: corner 0 is the image's top-left and corner 3
      // its bottom-left. If corner 3 lies higher on screen the piece is mirrored, and near and far
      // swap corners.
      const bool upright = item.corners[3].y >= item.corners[0].y;
      // Source rows count downward from the image's top, while v counts up from its bottom, hence
      // the 1 minus; 64 is the height of the "tall" texture.
      const float v_top = 1.0f - item.src.min.y / 64.0f;
      const float v_bottom = 1.0f - item.src.max.y / 64.0f;
      const Vec2 nl = upright ? item.corners[3] : item.corners[0];
      const Vec2 nr = upright ? item.corners[2] : item.corners[1];
      const Vec2 fl = upright ? item.corners[0] : item.corners[3];
      const Vec2 fri = upright ? item.corners[1] : item.corners[2];
      out.push_back({nl.y, fl.y, upright ? v_bottom : v_top, upright ? v_top : v_bottom, nl.x, nr.x, fl.x, fri.x});
    }
    // Larger y is lower on screen and so nearer; after sorting, front() is the nearest row and
    // back() the farthest, whatever order they were drawn in.
    std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.near_y > b.near_y; });
    return out;
  };

  const std::vector<Row> floor = rows();
  // A piece per two pixels of height, cut again where a texel row ends near the eye.
  ASSERT_GE(floor.size(), 36u);
  // The floor is 2 units, or 72 pixels, high: two pixels a piece gives the 36 above, and the extra
  // cuts may at most double that.
  ASSERT_LE(floor.size(), 72u);
  const auto at_height = [](const std::vector<Row>& pieces, float y) {
    for (const Row& piece : pieces)
      if (std::fabs(piece.near_y - y) < 0.5f) return piece;
    // Records a failure without stopping, so the caller goes on with a zeroed row and may report a
    // second mismatch.
    ADD_FAILURE() << "no piece starts at " << y;
    return Row{};
  };
  // Each piece is drawn square at its middle's width: within a pixel of the slanted edges.
  EXPECT_NEAR(floor.front().near_left, 248.0f, 1.0f);
  EXPECT_NEAR(floor.front().near_right, 392.0f, 1.0f);
  EXPECT_NEAR(floor.front().near_y, 216.0f, 0.5f);
  // Near width is 4 * 36 = 144 pixels and half of that is 72, centred on 320: 284..356.
  EXPECT_NEAR(floor.back().far_left, 284.0f, 1.0f) << "the far edge is half as wide, centred";
  EXPECT_NEAR(floor.back().far_right, 356.0f, 1.0f);
  EXPECT_NEAR(floor.back().far_y, 144.0f, 0.5f);
  EXPECT_NEAR(floor.front().near_v, 0.0f, 1e-4f);
  EXPECT_NEAR(floor.back().far_v, 1.0f, 1e-4f);
  // Rows meet, and the texture runs on from each to the next without a gap; near the eye a
  // piece shows the whole texel row it lies in (nearest sampling shows no more), far off a
  // piece takes many texel rows.
  for (std::size_t i = 0; i + 1 < floor.size(); ++i) {
    EXPECT_NEAR(floor[i].far_y, floor[i + 1].near_y, 1e-3f) << "rows meet";
    // An upper bound rather than equality, because neighbouring pieces may show the same texel row
    // twice; what must not happen is a jump past texture that was never drawn.
    EXPECT_LE(floor[i + 1].near_v, floor[i].far_v + 1e-4f) << "the texture runs on";
    EXPECT_GE(floor[i + 1].near_v, floor[i].near_v - 1e-4f);
  }
  EXPECT_GT(floor.back().far_v - floor.back().near_v, floor.front().far_v - floor.front().near_v)
      << "farther rows take more of the texture";
  // Takes the smaller and larger of the two ends because v falls with distance once the texture is
  // flipped.
  const auto shows = [](const Row& piece, float v) {
    return std::min(piece.near_v, piece.far_v) <= v + 1e-3f && v - 1e-3f <= std::max(piece.near_v, piece.far_v);
  };
  // Depth goes as 1 / width: 1 at the near edge, 2 at the far edge and 1 / 0.75 = 1.333 at row
  // 180, halfway up. That is (1.333 - 1) / (2 - 1), a third of the way through the texture.
  EXPECT_TRUE(shows(at_height(floor, 180.0f), 1.0f / 3.0f)) << "a third of the texture lies below half height";

  // flipY runs the texture toward the viewer: the near edge shows its far end.
  r.flip_y = true;
  const std::vector<Row> flipped = rows();
  ASSERT_EQ(flipped.size(), floor.size());
  EXPECT_NEAR(flipped.front().near_y, 216.0f, 0.5f) << "still narrowing upward";
  EXPECT_NEAR(flipped.back().far_left, 284.0f, 1.0f);
  // Looser than the unflipped check by one texel row, 1/64, since the nearest piece may show a row
  // that is not the very last.
  EXPECT_NEAR(flipped.front().near_v, 1.0f, 1.0f / 64.0f + 1e-4f);
  // Flipping turns v into 1 - v, so the third seen at half height becomes two thirds.
  EXPECT_TRUE(shows(at_height(flipped, 180.0f), 2.0f / 3.0f));
}

TEST_F(Drawing, AWideFloorDrawsOnlyThePiecesOnTheScreen) {
  d.camera();
  // The near edge is 400 * 36 = 14400 pixels wide, and even the far edge, at 0.05 of that, is 720,
  // wider than the 640-pixel screen.
  auto& r = floor(d, "Grass", "strip", {400, 2}, 0.05f);
  r.material().scale = {64, 1};
  const auto& items = d.frame().passes.at(0).items;
  ASSERT_FALSE(items.empty());
  for (const auto& item : items) {
    const float lo = std::min({item.corners[0].x, item.corners[1].x, item.corners[2].x, item.corners[3].x});
    const float hi = std::max({item.corners[0].x, item.corners[1].x, item.corners[2].x, item.corners[3].x});
    // Touching the screen is enough, so pieces cut by an edge still count.
    EXPECT_TRUE(hi >= 0.0f && lo <= 640.0f);
  }
  // Drawing everything would take at least 36 rows of 64 repeats, 2304 pieces; fewer than half of
  // that shows that the off-screen ones are dropped.
  EXPECT_LT(items.size(), 36u * 64u / 2u);
}

TEST_F(Drawing, EachMaterialSlotDrawsOnceInSlotOrder) {
  d.camera();
  auto& r = d.sprite("Layers", {0, 0, 0}, "dot");
  // Multiplied channel by channel with each material's colour: the strip's half alpha gives {0.5,
  // 1, 1, 0.5}.
  r.color = {0.5f, 1, 1, 1};
  r.materials = {Material{},                                      // the renderer's own sprite
                 Material{"strip", {1, 1, 1, 0.5f}, {}, {1, 1}},  // a sprite of its own, faded
                 Material{"", {1, 1, 1, 0}, {}, {1, 1}},          // invisible: nothing
                 Material{"missing", {}, {}, {1, 1}}};            // no such sprite: nothing
  const DrawList& frame = d.frame();
  const auto& items = frame.passes.at(0).items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(frame.texture_name(items[0].texture), "dot");
  EXPECT_EQ(items[0].color, (Color{0.5f, 1, 1, 1}));
  EXPECT_EQ(frame.texture_name(items[1].texture), "strip");
  EXPECT_EQ(items[1].color, (Color{0.5f, 1, 1, 0.5f}));
}

struct FlipCase {
  const char* name;
  float scale_x;
  bool flip_x;
  bool flip_y;
  // Corner 0 travels with the image, so mirroring moves it to the opposite edge while the covered
  // rectangle stays 284..356 by 162..198.
  Vec2 top_left_texel_at;  // where the image's top-left corner is drawn
};

class Flips : public ::testing::TestWithParam<FlipCase> {};

TEST_P(Flips, NegativeScaleAndFlipsMirrorTheImage) {
  // Each case builds its own fixture, so no sprite or camera carries over between cases.
  DrawFixture d;
  d.content.solid_png("strip", 8, 4, kGreen);
  d.camera();
  auto& r = d.sprite("Hero", {0, 0, 0}, "strip", {2, 1});
  r.object().set_local_scale({GetParam().scale_x, 1, 1});
  r.flip_x = GetParam().flip_x;
  r.flip_y = GetParam().flip_y;
  const auto& items = d.frame().passes.at(0).items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NEAR(items[0].corners[0].x, GetParam().top_left_texel_at.x, 1e-3f);
  EXPECT_NEAR(items[0].corners[0].y, GetParam().top_left_texel_at.y, 1e-3f);
}

// A flip and a negative scale on the same axis cancel out, which puts the corner back at x 284.
INSTANTIATE_TEST_SUITE_P(Sprites, Flips,
                         ::testing::Values(FlipCase{"plain", 1, false, false, {284, 162}},
                                           FlipCase{"negative_scale", -1, false, false, {356, 162}},
                                           FlipCase{"flip_x", 1, true, false, {356, 162}},
                                           FlipCase{"flip_x_on_negative_scale", -1, true, false, {284, 162}},
                                           FlipCase{"flip_y", 1, false, true, {284, 198}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Drawing, UnrotatedSpritesLandOnWholePixels) {
  d.camera();
  d.sprite("Off", {0.01f, -0.02f, 0}, "dot");  // 0.36 px right, 0.72 px down
  const auto& item = d.frame().passes.at(0).items.at(0);
  // The exact left edge is 320 + 0.36 - 18 = 302.36 and the top 180 + 0.72 - 18 = 162.72; they
  // round to 302 and 163, and the size stays 36 by 36.
  expect_corners(item, {302, 163}, {338, 199});
}

TEST_F(Drawing, AFrameOfASheetDrawsItsTexels) {
  // A frame is x, y, width, height in texels, so [4, 0, 4, 4] is the right half of the strip, read
  // back below as min {4, 0} and max {8, 4}.
  d.content.write("sprites/strip.json", R"({"frames": {"right": [4, 0, 4, 4]}})");
  d.camera();
  d.sprite("Sheet", {0, 0, 0}, "strip").frame = "right";
  const auto& items = d.frame().passes.at(0).items;
  ASSERT_EQ(items.size(), 1u);
  expect_src(items[0], {{4, 0}, {8, 4}});
}

TEST_F(Drawing, AMissingSpriteOrFrameDrawsNothingAndIsWarnedOnce) {
  std::vector<std::string> warnings;
  // Declared after the vector it writes to, so it is destroyed first and never holds a dangling
  // reference.
  ScopedLogSink sink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::warning) warnings.emplace_back(text);
  });
  d.camera();
  d.sprite("Ghost", {0, 0, 0}, "nope");
  d.sprite("NoFrame", {0, 0, 0}, "dot").frame = "walk";
  // Several frames are needed to tell a single warning from one repeated on each frame.
  d.f.frames(3);
  // The camera's pass is still recorded, only without items.
  EXPECT_THAT(d.backend.last_frame().passes.at(0).items, IsEmpty());
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_THAT(warnings[0], HasSubstr("sprite 'nope'"));
  EXPECT_THAT(warnings[1], HasSubstr("no frame 'walk'"));
}

struct BadSceneCase {
  const char* name;
  // JSON text of one component, pasted into an otherwise valid scene, so the component is the only
  // possible cause of the error.
  const char* component;
  const char* message;
};

class SpriteContent : public ::testing::TestWithParam<BadSceneCase> {};

TEST_P(SpriteContent, BadSpriteFieldsAreContentErrorsAtLoad) {
  ContentFolder folder;
  folder.write("project.json", R"({"build_order": ["s"]})");
  folder.write("scenes/s.json",
               std::string(R"({"objects": [{"name": "A", "components": [)") + GetParam().component + "]}]}");
  ContentLibrary lib(folder.root(), full_registry());
  // Kept outside the try block: the project file is valid, and an error from it would fail the
  // test instead of passing for the one expected from the scene.
  lib.load_project();
  try {
    lib.scene(0);
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    // The error has to carry the path to the faulty component as well as the reason, because the
    // reason alone would not say which object to fix.
    EXPECT_THAT(e.what(), HasSubstr("object 'A' > component 'SpriteRenderer'"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
}

// Materials are numbered from 0 in the messages, so a bad second entry is reported as [1]. Five
// entries is the smallest count over the limit of 4. Sprite names are checked both on the renderer
// and inside its materials.
INSTANTIATE_TEST_SUITE_P(
    Fields, SpriteContent,
    ::testing::Values(
        BadSceneCase{"path_outside", R"({"type": "SpriteRenderer", "sprite": "../secret"})", "not a plain name"},
        BadSceneCase{"absolute_path", R"({"type": "SpriteRenderer", "sprite": "/etc/passwd"})", "not a plain name"},
        BadSceneCase{"not_a_string", R"({"type": "SpriteRenderer", "sprite": 3})", "expected sprite name"},
        BadSceneCase{"five_materials", R"({"type": "SpriteRenderer", "materials": [{}, {}, {}, {}, {}]})",
                     "at most 4 materials"},
        BadSceneCase{"unknown_material_key", R"({"type": "SpriteRenderer", "materials": [{"tiling": [1, 1]}]})",
                     "[0]: 'tiling': unknown material key"},
        BadSceneCase{"material_sprite_outside",
                     R"({"type": "SpriteRenderer", "materials": [{}, {"sprite": "a/../../b"}]})", "[1]: 'sprite'"}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace torvund::testing
