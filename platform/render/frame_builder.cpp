/*
 * Rebuilds the draw list for one frame: live cameras in depth order, each with a pass filled by
 * the renderers it has in view, then the canvases. Visibility supplies both lists and the same
 * in-view test that its own update uses. Renderers write their items through a DrawContext bound
 * to the pass.
 */
#include "platform/render/frame_builder.hpp"

#include <algorithm>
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
  // A stable sort leaves cameras of equal depth in the order they were added.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  StepBlend blend(engine);
  std::vector<Sorted> sorted;
  for (const Camera* cam : cameras) {
    // The next emplace_back may move the passes, so this reference and the context built on it
    // must not outlive one turn of the loop.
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
      // Culling and distance use the objects' actual positions; the step blend affects just where
      // things are drawn.
      if (!r->live() || !Visibility::in_view(*cam, view, *r, r->bounds())) continue;
      sorted.push_back({r->sorting_layer, r->order, r->object().position().z - cam_z, r});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
      // Distance is swapped between the two sides so that larger comes first: at equal layer and
      // order, 12 draws before 3. Full ties keep the order of vis.renderers().
      return std::tie(a.sorting_layer, a.order, b.distance) < std::tie(b.sorting_layer, b.order, a.distance);
    });
    DrawContext ctx(out, pass, *cam, sprites, blend.camera_shift(*cam));
    for (const Sorted& s : sorted) {
      // Set for each renderer, null included, because the context would otherwise keep the
      // previous one's motion.
      ctx.set_motion(blend.motion_of(s.renderer->object()));
      s.renderer->draw(ctx);
    }
  }
  draw_canvases(engine, out, sprites);
}

}  // namespace torvund
