/*
 * Turns the settled frame into a list of draw passes. The live cameras are sorted first; each then
 * gets a pass, into which the renderers it sees draw themselves through a context made for that
 * pass. The canvases follow and the notice comes last, so the order of the calls is also the order
 * of the passes.
 */
#include "platform/runtime/frame_builder.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/draw_context.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/step_blend.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/ui/canvas.hpp"

namespace torvund {
namespace {

// The engine's notice: one line on a dark band across the top of the screen, over everything
// (room for it to wrap once, as a long file name makes it).
void draw_notice(DrawList& out, const std::string& line) {
  if (line.empty()) return;
  constexpr float kBand = 26.0f;
  DrawPass& pass = out.passes.emplace_back();
  pass.kind = DrawPass::Kind::canvas;
  pass.name = "notice";
  const auto w = static_cast<float>(out.width);
  // Corners run from the top left to the right, down, and back, with y growing downwards: the band
  // covers y from 0 to 26.
  const std::array<Vec2, 4> band{Vec2{0, 0}, Vec2{w, 0}, Vec2{w, kBand}, Vec2{0, kBand}};
  DrawItem& back = pass.items.emplace_back();
  back.corners = band;
  back.color = {0.35f, 0.02f, 0.02f, 0.85f};
  DrawItem& text = pass.items.emplace_back();
  text.kind = DrawItem::Kind::text;
  text.corners = {Vec2{4, 0}, Vec2{w - 4, 0}, Vec2{w - 4, kBand}, Vec2{4, kBand}};
  text.color = {1.0f, 0.95f, 0.85f, 1.0f};
  text.text = line;
  text.font_size = 9;
  text.align = TextAlign::left;
}

}  // namespace
namespace {

struct Sorted {
  int sorting_layer;
  int order;
  float distance;
  const Renderer* renderer;
};

}  // namespace

void build_frame(Engine& engine, DrawList& out, int width, int height) {
  out.clear();
  out.width = width;
  out.height = height;
  SpriteLibrary& sprites = engine.service<SpriteLibrary>();
  const Visibility& vis = engine.visibility();

  std::vector<const Camera*> cameras;
  for (const Camera* c : vis.cameras()) {
    if (c->live()) cameras.push_back(c);
  }
  // A stable sort, so cameras of equal depth keep the order in which they are listed.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  StepBlend blend(engine);
  std::vector<Sorted> sorted;
  for (const Camera* cam : cameras) {
    DrawPass& pass = out.passes.emplace_back();
    pass.kind = DrawPass::Kind::camera;
    pass.name = cam->object().name();
    pass.depth = cam->depth;
    pass.clear = cam->clear == Camera::Clear::solid_color ? DrawPass::Clear::solid_color : DrawPass::Clear::none;
    pass.background = cam->background;

    const Rect view = cam->view();
    const float cam_z = cam->object().position().z;
    sorted.clear();
    for (const Renderer* r : vis.renderers()) {
      if (!r->live() || !Visibility::in_view(*cam, view, *r, r->bounds())) continue;
      sorted.push_back({r->sorting_layer, r->order, r->object().position().z - cam_z, r});
    }
    // The two distances are swapped between the sides, which makes that key alone descend: within
    // one layer and order, a renderer at distance 5 comes before one at 2, so the nearer is drawn
    // over it.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
      return std::tie(a.sorting_layer, a.order, b.distance) < std::tie(b.sorting_layer, b.order, a.distance);
    });
    DrawContext ctx(out, pass, *cam, sprites, blend.camera_shift(*cam));
    for (const Sorted& s : sorted) {
      // The context is shared by the whole pass, so the motion is set before each draw; without it
      // a renderer would be drawn with the previous one's blend.
      ctx.set_motion(blend.motion_of(s.renderer->object()));
      s.renderer->draw(ctx);
    }
  }
  draw_canvases(engine, out, sprites);
  draw_notice(out, engine.notice());
}

}  // namespace torvund
