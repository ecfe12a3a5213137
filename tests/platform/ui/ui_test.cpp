// The UI on a canvas: placement, group opacity, bars, overlays, canvases and their content.

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/content_library.hpp"
#include "platform/ui/bar.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/platform/render/render_fixture.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Puts a few objects under a canvas, runs a frame, and compares the draw items recorded for that
// canvas with boxes, colours and text worked out by hand. Most checks go through the fixture's
// items(), which draws a new frame on each call, so a test changes components first and asks
// afterwards. Parameterised tables hold the placement and bar cases, and other tests look at whole
// passes, at rasterised pixels, or at scenes loaded from JSON. Corners 0 and 2 of an item are its
// top-left and bottom-right when it is not mirrored, so comparing those two fixes an upright box.
void expect_box(const DrawItem& item, Vec2 tl, Vec2 br) {
  EXPECT_NEAR(item.corners[0].x, tl.x, 1e-3f);
  EXPECT_NEAR(item.corners[0].y, tl.y, 1e-3f);
  EXPECT_NEAR(item.corners[2].x, br.x, 1e-3f);
  EXPECT_NEAR(item.corners[2].y, br.y, 1e-3f);
}

// A canvas on the 640x360 screen; boxes below are in screen pixels, y down.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : canvas(d.f.make("HUD")) { canvas.add<Canvas>(); }

  // The position is local and y-up, measured from the anchor point in the parent's box, while the
  // expected boxes are y-down: y = -10 from the top edge is pixel row 10.
  SceneObject& node(const std::string& name, SceneObject& parent, Vec2 at = {}) {
    SceneObject& o = d.f.make(name, &parent);
    o.set_local_position(Vec3(at));
    return o;
  }
  Image& panel(const std::string& name, SceneObject& parent, Vec2 at, Vec2 size, Color color = {}) {
    Image& i = node(name, parent, at).add<Image>();
    i.size = size;
    i.color = color;
    return i;
  }
  // Each call runs a frame, so call it again after changing a component to see the effect.
  const std::vector<DrawItem>& items() {
    d.frame();
    const DrawPass* p = d.pass("HUD");
    // The function returns a reference, so the empty result needs static storage; a local vector
    // would be gone before the caller read it.
    static const std::vector<DrawItem> none;
    return p ? p->items : none;
  }

  // Must stay declared above canvas: members are initialised in declaration order, and the canvas
  // object is made through d.f.
  DrawFixture d;
  SceneObject& canvas;
};

struct PlaceCase {
  const char* name;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case name in failures
  // instead of the struct's raw bytes.
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
  Vec2 anchor;
  Vec2 pivot;
  Vec2 position;
  Vec2 size;
  float scale;
  bool stretch;
  // Expected corners in screen pixels with y down, unlike position, which has y up.
  Vec2 top_left;
  Vec2 bottom_right;
};

class UiPlacement : public UiFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(UiPlacement, AnchorPivotAndLocalPositionPlaceTheBox) {
  const auto& c = GetParam();
  Image& i = panel("Box", canvas, c.position, c.size);
  i.anchor = c.anchor;
  i.pivot = c.pivot;
  i.stretch = c.stretch;
  // Scaling keeps the pivot where it is: 100x20 at scale 2 becomes 200x40 still centred on (320,
  // 180), giving x 220..420 and y 160..200.
  i.object().set_local_scale({c.scale, c.scale, 1});
  const auto& drawn = items();
  ASSERT_EQ(drawn.size(), 1u);
  expect_box(drawn[0], c.top_left, c.bottom_right);
}

// Anchor picks a point of the parent's box, position moves it, and pivot says which point of the
// own box lands there. For bottom_right_corner the anchor is pixel (640, 360), position (-5, 5)
// moves it to (635, 355), and the 50x50 box reaches left and up from there to (585, 305).
// Stretched boxes take the parent's size rather than their own, and position still shifts them,
// even past the screen: y = -20 gives rows 20..380.
INSTANTIATE_TEST_SUITE_P(
    Boxes, UiPlacement,
    ::testing::Values(
        PlaceCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20}, 1, false, {270, 170}, {370, 190}},
        PlaceCase{"top_left_corner", {0, 1}, {0, 1}, {10, -10}, {100, 20}, 1, false, {10, 10}, {110, 30}},
        PlaceCase{"bottom_right_corner", {1, 0}, {1, 0}, {-5, 5}, {50, 50}, 1, false, {585, 305}, {635, 355}},
        PlaceCase{
            "scaled_about_the_pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20}, 2, false, {220, 160}, {420, 200}},
        PlaceCase{"stretched_over_the_canvas", {0, 0}, {0, 0}, {0, 0}, {1, 1}, 1, true, {0, 0}, {640, 360}},
        PlaceCase{"stretched_and_moved", {0, 0}, {0, 0}, {0, -20}, {1, 1}, 1, true, {0, 20}, {640, 380}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(UiFixture, ChildrenArePlacedInTheirParentsBox) {
  Image& parent = panel("Panel", canvas, {20, -20}, {200, 100});  // y-up box x 20..220, y 240..340
  parent.anchor = {0, 1};
  parent.pivot = {0, 1};
  // Anchored to the panel's bottom-right, which is pixel (220, 120), so the 10x10 box reaches back
  // to (210, 110).
  Image& corner = panel("Corner", parent.object(), {0, 0}, {10, 10});
  corner.anchor = {1, 0};
  corner.pivot = {1, 0};
  SceneObject& group = node("Group", parent.object(), {5, 5});  // no box: the parent's, moved
  Image& inner = panel("Inner", group, {0, 0}, {10, 10});
  inner.anchor = {0, 0};
  inner.pivot = {0, 0};
  const auto& drawn = items();
  ASSERT_EQ(drawn.size(), 3u);
  expect_box(drawn[0], {20, 20}, {220, 120});
  expect_box(drawn[1], {210, 110}, {220, 120});
  // The group shifts the parent's box by (5, 5), so its bottom-left is x 25, y-up 245. The 10x10
  // box spans y-up 245..255, which is rows 105..115 on the 360-pixel screen.
  expect_box(drawn[2], {25, 105}, {35, 115});
}

TEST_F(UiFixture, GroupOpacityMultipliesDownTheTree) {
  Image& a = panel("A", canvas, {}, {10, 10}, {1, 1, 1, 1});
  CanvasGroup& ga = a.object().add<CanvasGroup>();
  ga.alpha = 0.5f;
  // The image's own 0.8 affects B alone; what reaches C is only the product of the group alphas.
  Image& b = panel("B", a.object(), {}, {10, 10}, {1, 1, 1, 0.8f});
  b.object().add<CanvasGroup>().alpha = 0.5f;
  Image& c = panel("C", b.object(), {}, {10, 10}, {1, 1, 1, 1});
  Image& sibling = panel("Sibling", canvas, {}, {10, 10}, {1, 1, 1, 1});

  // Draw items carry object ids, so this map turns them back into names the expectations can list.
  std::map<std::uint64_t, std::string> names{
      {a.object().id(), "A"}, {b.object().id(), "B"}, {c.object().id(), "C"}, {sibling.object().id(), "Sibling"}};
  auto alphas = [&] {
    std::vector<std::pair<std::string, float>> out;
    for (const auto& item : items()) out.emplace_back(names[item.object], item.color.a);
    return out;
  };
  using P = std::pair<std::string, float>;
  // B is 0.8 * 0.5 * 0.5 = 0.2 and C is 1 * 0.5 * 0.5 = 0.25. Exact float comparison works here
  // because halving loses no bits.
  EXPECT_THAT(alphas(), ElementsAre(P{"A", 0.5f}, P{"B", 0.2f}, P{"C", 0.25f}, P{"Sibling", 1.0f}));

  // A disabled group counts as 1 without cutting the chain, so B keeps its own group's half: 0.8 *
  // 0.5 = 0.4.
  ga.set_enabled(false);
  EXPECT_THAT(alphas(), ElementsAre(P{"A", 1.0f}, P{"B", 0.4f}, P{"C", 0.5f}, P{"Sibling", 1.0f}));

  ga.set_enabled(true);
  ga.alpha = 0;  // hides its whole part of the tree
  EXPECT_THAT(alphas(), ElementsAre(P{"Sibling", 1.0f}));

  ga.alpha = 7;                            // taken as 1
  canvas.add<CanvasGroup>().alpha = 0.5f;  // the canvas's own group covers everything
  // A's group now adds nothing, but the canvas's 0.5 takes its place, so A, B and C match the
  // first result while Sibling is halved for the first time.
  EXPECT_THAT(alphas(), ElementsAre(P{"A", 0.5f}, P{"B", 0.2f}, P{"C", 0.25f}, P{"Sibling", 0.5f}));
}

struct BarCase {
  const char* name;
  friend void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }
  float fill;
  BarDirection direction;
  // When false, only the back is expected and the two corners below are not read.
  bool filled;
  Vec2 top_left;  // of the filled part
  Vec2 bottom_right;
};

// A 100x40 bar in the middle of the screen: x 270..370, y 160..200.
class Bars : public UiFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(Bars, TheFilledPartIsTheClampedFractionInItsDirection) {
  Bar& bar = node("Health", canvas).add<Bar>();
  bar.size = {100, 40};
  // Written straight to the field, bypassing set_fill, so out-of-range values reach the drawing
  // code and must be clamped there as well.
  bar.fill = GetParam().fill;
  bar.direction = GetParam().direction;
  const auto& drawn = items();
  // An empty bar gives no second item at all, rather than one of zero width.
  ASSERT_EQ(drawn.size(), GetParam().filled ? 2u : 1u);
  expect_box(drawn[0], {270, 160}, {370, 200});  // the back, always whole
  EXPECT_EQ(drawn[0].color, bar.back_color);
  if (!GetParam().filled) return;
  EXPECT_EQ(drawn[1].color, bar.color);
  expect_box(drawn[1], GetParam().top_left, GetParam().bottom_right);
}

// NaN fails every ordered comparison, so a clamp made only of less-than tests can let it through;
// here it has to count as empty.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The fraction is taken along the bar's direction: a quarter of the 100-pixel width is 25, so x
// 270..295 from the left or 345..370 from the right, and a quarter of the 40-pixel height is 10,
// so rows 190..200 from the bottom.
INSTANTIATE_TEST_SUITE_P(
    Fills, Bars,
    ::testing::Values(BarCase{"quarter", 0.25f, BarDirection::left_to_right, true, {270, 160}, {295, 200}},
                      BarCase{"full", 1, BarDirection::left_to_right, true, {270, 160}, {370, 200}},
                      BarCase{"over_full", 1.7f, BarDirection::left_to_right, true, {270, 160}, {370, 200}},
                      BarCase{"empty", 0, BarDirection::left_to_right, false, {}, {}},
                      BarCase{"below_empty", -1, BarDirection::left_to_right, false, {}, {}},
                      BarCase{"not_a_number", kNaN, BarDirection::left_to_right, false, {}, {}},
                      BarCase{"right_to_left", 0.25f, BarDirection::right_to_left, true, {345, 160}, {370, 200}},
                      BarCase{"bottom_to_top", 0.25f, BarDirection::bottom_to_top, true, {270, 190}, {370, 200}},
                      BarCase{"top_to_bottom", 0.25f, BarDirection::top_to_bottom, true, {270, 160}, {370, 170}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The setter clamps what it stores, so code reading fill back sees 0..1, with NaN stored as 0. The
// bar needs no scene object for this.
TEST(BarFill, SetFillStoresTheClampedValue) {
  Bar bar;
  for (const auto& [given, stored] :
       {std::pair{0.4f, 0.4f}, std::pair{3.0f, 1.0f}, std::pair{-2.0f, 0.0f}, std::pair{kNaN, 0.0f}}) {
    bar.set_fill(given);
    EXPECT_EQ(bar.fill, stored) << given;
  }
}

TEST_F(UiFixture, AStretchedImageOverlaysEveryCamera) {
  d.content.solid_png("red", 2, 2, kRed);
  d.camera().background = {0, 0, 1, 1};
  d.sprite("Red", {0, 0, 0}, "red");
  // The size is left at zero because a stretched image does not use it; the corner pixels below
  // would stay unfaded if it did.
  Image& fade = panel("Fade", canvas, {}, {}, {0, 0, 0, 0.5f});
  fade.stretch = true;
  d.frame();
  ASSERT_EQ(d.backend.last_frame().passes.size(), 2u);
  EXPECT_EQ(d.backend.last_frame().passes[1].kind, DrawPass::Kind::canvas);
  const PixelImage img = d.backend.rasterise();
  // Half-transparent black halves what lies beneath: 255 becomes about 128, in blue near the
  // corners and in red on the sprite at the centre. The tolerance of 2 leaves room for rounding in
  // the blend.
  for (const auto& [x, y, want] : {std::tuple{5, 5, Pixel{0, 0, 128, 255}}, std::tuple{320, 180, Pixel{128, 0, 0, 255}},
                                   std::tuple{639, 359, Pixel{0, 0, 128, 255}}}) {
    const Pixel got = img.at(x, y);
    EXPECT_NEAR(got.r, want.r, 2) << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 2) << x << "," << y;
    EXPECT_EQ(got.g, 0);
  }
}

TEST_F(UiFixture, CanvasesDrawBySortOrderAndOnlyWhatIsLive) {
  // HUD was made first, by the fixture, so creation order alone would draw it first; 5 against
  // Menu's -1 must reverse that.
  canvas.get<Canvas>()->sort_order = 5;
  SceneObject& menu = d.f.make("Menu");
  menu.add<Canvas>().sort_order = -1;
  SceneObject& nested = node("Nested", menu);
  nested.add<Canvas>();  // drawn by Menu, not on its own
  panel("InNested", nested, {}, {10, 10});
  SceneObject& hidden = d.f.make("Hidden");
  hidden.add<Canvas>();
  hidden.set_active(false);
  // Two separate switches are tried, the component's enabled flag and the object's active flag,
  // and either one removes the item.
  panel("Off", canvas, {}, {10, 10}).set_enabled(false);
  panel("Gone", canvas, {}, {10, 10}).object().set_active(false);
  Text& t = node("Title", canvas).add<Text>();
  t.text = "Stage 1";
  // Deliberately above the limit, so that the recorded item shows the cap being applied.
  t.font_size = 1000;
  t.alignment = TextAlign::right;

  d.frame();
  const auto& passes = d.backend.last_frame().passes;
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].name, "Menu");
  // The single item is the panel under the nested canvas, which proves that its content went into
  // Menu's pass.
  EXPECT_EQ(passes[0].items.size(), 1u);
  EXPECT_EQ(passes[1].name, "HUD");
  ASSERT_EQ(passes[1].items.size(), 1u);
  const DrawItem& title = passes[1].items[0];
  EXPECT_EQ(title.kind, DrawItem::Kind::text);
  EXPECT_EQ(title.text, "Stage 1");
  EXPECT_EQ(title.font_size, Text::kMaxFontSize);
  EXPECT_EQ(title.align, TextAlign::right);
}

TEST(TextCapitals, SmallLettersOfEveryLanguageBecomeCapitals) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Accented letters of U+00E0..U+00FE have capitals 0x20 lower, with exceptions that must stay as
  // they are: ÷ would turn into ×, ß into ¿, and the capital of ÿ lies outside that block at
  // U+0178. The last case is a lead byte with no continuation byte, which has to come back
  // unchanged rather than cause a read past the end.
  for (const Case& c : {Case{"Aqui Yace Torvund", "AQUI YACE TORVUND"}, Case{"¿Año? ¡Sí!", "¿AÑO? ¡SÍ!"},
                        Case{"àéíóúüç þ", "ÀÉÍÓÚÜÇ Þ"}, Case{"÷ ß ÿ ×", "÷ ß ÿ ×"}, Case{"▶ 10%", "▶ 10%"},
                        Case{"", ""}, Case{"\xC3", "\xC3"}}) {
    EXPECT_EQ(capitals_of(c.in), c.out) << c.in;
  }
}

TEST_F(UiFixture, CapitalsAreDrawnWhileTheTextStaysAsWritten) {
  Text& t = node("Title", canvas).add<Text>();
  t.text = "Aqui Yace Torvund";
  t.capitals = true;
  // Capitals are applied to the draw item only, so switching the flag off later can still show the
  // original spelling.
  const auto& drawn = items();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "AQUI YACE TORVUND");
  EXPECT_EQ(t.text, "Aqui Yace Torvund");
}

// Covers both directions of the enum fields: JSON names become enum values, and the field's dump
// gives the name back. It also accepts a plain number, where 1 is the second listed name, center.
TEST(UiContent, EnumsReadByNameAndDumpByName) {
  ContentFolder folder;
  folder.write("project.json", R"({"build_order": ["hud", "bad"]})");
  folder.write("scenes/hud.json", R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}], "children": [
      {"name": "Title", "components": [{"type": "Text", "text": "Hi", "alignment": "right", "fontSize": 12}]},
      {"name": "Life", "components": [{"type": "Bar", "fill": 0.5, "direction": "topToBottom", "size": [80, 6]}]},
      {"name": "Old", "components": [{"type": "Text", "alignment": 1}]}]}]})");
  folder.write("scenes/bad.json",
               R"({"objects": [{"name": "T", "components": [{"type": "Text", "alignment": "middle"}]}]})");
  // Opens the first scene only; the bad one is second in build_order and raises its error when
  // asked for below, not while the project opens.
  Stage fx(folder.root(), {.scene = 0});
  const Text* title = fx.engine().find("Title")->get<Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->alignment, TextAlign::right);
  EXPECT_EQ(title->type().find_field("alignment")->dump(*title), "right");
  EXPECT_EQ(fx.engine().find("Old")->get<Text>()->alignment, TextAlign::center);
  const Bar* life = fx.engine().find("Life")->get<Bar>();
  EXPECT_EQ(life->direction, BarDirection::top_to_bottom);
  EXPECT_EQ(life->size, (Vec2{80, 6}));
  try {
    fx.content().scene(1);
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    // The message must name the field and list the accepted spellings, so whoever edits the scene
    // can correct it from the text alone.
    EXPECT_THAT(e.what(), HasSubstr("field 'alignment': expected alignment (\"left\", \"center\", \"right\")"));
  }
}

}  // namespace
}  // namespace torvund::testing
