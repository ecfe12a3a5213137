/*
 * Works out the world box of a renderer, keeps the lists of cameras and renderers, and tracks
 * which renderers are in view. Both kinds of component add themselves on creation and must be
 * taken out on removal, since the lists hold plain pointers. The update compares each renderer's
 * new state with its stored one and tells the object's components when it drops out of view.
 */
#include "platform/render/renderer.hpp"

#include <algorithm>

#include "platform/runtime/engine.hpp"

namespace torvund {

void Renderer::describe(FieldList<Renderer>& f) {
  f.add("size", &Renderer::size)
      .add("offset", &Renderer::offset)
      .add("sortingLayer", &Renderer::sorting_layer)
      .add("order", &Renderer::order);
}

Rect Renderer::bounds() const {
  const Affine& m = object().world_matrix();
  const Vec2 h = size * 0.5f;
  // The box starts inside out, so the first corner replaces both ends. Taking all four transformed
  // corners covers rotation: a 2 by 2 square turned 45 degrees gets a box about 2.83 wide.
  Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
    const Vec3 p = m.apply(Vec3(offset + corner));
    r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
    r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
  }
  return r;
}

void Renderer::created() { engine().visibility().add(this); }
void Renderer::removed() { engine().visibility().remove(this); }

void Visibility::add(Camera* c) {
  // Adding twice has no effect. New entries go at the end, and that order settles ties when
  // drawing.
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void Visibility::remove(Camera* c) { std::erase(cameras_, c); }
void Visibility::add(Renderer* r) {
  if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}
void Visibility::remove(Renderer* r) { std::erase(renderers_, r); }

Camera* Visibility::main_camera() const {
  Camera* first = nullptr;
  Camera* main = nullptr;
  for (auto* c : cameras_) {
    if (!c->live()) continue;
    if (!first) first = c;
    // The strict comparison lets the camera added first win when depths are equal.
    if (c->object().name() == "Main Camera" && (!main || c->depth < main->depth)) main = c;
  }
  // Null when no camera is live, so callers must check.
  return main ? main : first;
}

bool Visibility::in_view(const Camera& camera, const Rect& view, const Renderer& r, const Rect& bounds) {
  return camera.draws_layer(r.object().layer()) && view.overlaps(bounds);
}

void Visibility::update() {
  views_.clear();
  for (auto* c : cameras_) {
    // Each view is worked out once here rather than again for every renderer.
    if (c->live()) views_.push_back({c, c->view()});
  }
  // Handlers may add renderers (removal waits for the end of the frame): index, don't iterate.
  const std::size_t n = renderers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Renderer* r = renderers_[i];
    bool seen = false;
    // A renderer that is not live counts as unseen, so one that stops being live while in view
    // also triggers the call below.
    if (r->live()) {
      const Rect b = r->bounds();
      seen =
          std::any_of(views_.begin(), views_.end(), [&](const View& v) { return in_view(*v.camera, v.rect, *r, b); });
    }
    const bool was = r->seen_;
    // Stored before the handlers run, so seen() already gives them the new state. One that was
    // never in view gets no call.
    r->seen_ = seen;
    if (was && !seen) {
      SceneObject& o = r->object();
      // The size is asked for again on every turn because a handler may change the component list.
      for (std::size_t k = 0; k < o.components().size(); ++k) o.components()[k]->became_invisible();
    }
  }
}

}  // namespace torvund
