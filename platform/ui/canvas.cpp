/*
 * Keeps a registry of canvases, which add and remove themselves as they are created and removed,
 * and draws them once per call to draw_canvases(). Each outermost canvas gets a pass of its own,
 * in sort order, and draw_tree() walks its objects from parent to child, handing down the box to
 * place elements in and the opacity gathered so far.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/math.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/ui_element.hpp"

namespace torvund {

void Canvas::describe(FieldList<Canvas>& f) { f.add("sortOrder", &Canvas::sort_order); }

void Canvas::created() { engine().service<Canvases>().add(this); }
void Canvas::removed() { engine().service<Canvases>().remove(this); }

void Canvases::add(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void Canvases::remove(Canvas* c) { std::erase(canvases_, c); }

namespace {

// A nested canvas is drawn as part of the outer one's tree; a pass of its own would draw it twice.
bool inside_other_canvas(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent()) {
    for (const auto& c : p->components()) {
      if (c->live() && dynamic_cast<const Canvas*>(c.get())) return true;
    }
  }
  return false;
}

// Draws an object and its subtree. `parent_box` is the box its elements are placed in.
void draw_tree(const SceneObject& o, const Rect& parent_box, float opacity, UiPainter& painter, bool root) {
  if (!o.active_self() || o.removed()) return;
  for (const auto& c : o.components()) {
    if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
      // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. A non-finite alpha hides the
      // subtree.
      opacity *= std::isfinite(g->alpha) ? clamp01(g->alpha) : 0.0f;
    }
  }
  if (opacity <= 0.0f) return;
  painter.set_opacity(opacity);
  // Without an enabled element, the object passes on its parent's box shifted by its local
  // position; the root passes the screen box unshifted.
  Rect child_box =
      root ? parent_box : Rect{parent_box.min + o.local_position().xy(), parent_box.max + o.local_position().xy()};
  bool placed = false;
  for (const auto& c : o.components()) {
    const auto* e = dynamic_cast<const UiElement*>(c.get());
    if (!e || !e->enabled()) continue;
    const Rect box = e->place(parent_box);
    // The first enabled element sets the box for the children; further ones on the same object are
    // still placed in parent_box.
    if (!placed) {
      child_box = box;
      placed = true;
    }
    e->draw_ui(painter, box);
  }
  for (const SceneObject* child : o.children()) {
    draw_tree(*child, child_box, opacity, painter, false);
    painter.set_opacity(opacity);
  }
}

}  // namespace

void draw_canvases(Engine& engine, DrawList& list, SpriteLibrary& sprites) {
  std::vector<Canvas*> order;
  for (Canvas* c : engine.service<Canvases>().all()) {
    if (c->live() && !inside_other_canvas(c->object())) order.push_back(c);
  }
  // Higher sort orders come later in the pass list; equal ones keep the order in which they were
  // registered.
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  for (Canvas* c : order) {
    DrawPass& pass = list.passes.emplace_back();
    pass.kind = DrawPass::Kind::canvas;
    pass.name = c->object().name();
    pass.depth = static_cast<float>(c->sort_order);
    UiPainter painter(list, pass, sprites);
    draw_tree(c->object(), painter.screen(), 1.0f, painter, true);
  }
}

}  // namespace torvund
