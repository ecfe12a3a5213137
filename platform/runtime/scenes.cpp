#include "platform/runtime/scenes.hpp"

#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

int Scenes::count() const { return static_cast<int>(content_.project().build_order.size()); }

int Scenes::index_of(std::string_view name) const { return content_.scene_index(name); }

bool Scenes::load(std::string_view name) {
  const int index = content_.scene_index(name);
  if (index < 0) {
    log_error("scene '" + std::string(name) + "' is not in the build order");
    return false;
  }
  pending_ = index;
  return true;
}

bool Scenes::load(int build_index) {
  if (build_index < 0 || build_index >= count()) {
    log_error("scene index " + std::to_string(build_index) + " is not in the build order");
    return false;
  }
  pending_ = build_index;
  return true;
}

void Scenes::load_now(int build_index) {
  // Read and check the whole scene before the current one is touched.
  auto desc = content_.scene(build_index);
  pending_.reset();
  engine_.world().clear_for_scene_load();
  engine_.physics().restart_if_empty();
  // Each scene draws the run's random numbers from the start, so that a stage plays the same
  // whichever way it was reached (a route recorded from it alone holds inside a whole run).
  engine_.random().reseed(engine_.random().seed());
  engine_.time().mark_scene_loaded();
  active_desc_ = desc;
  active_index_ = build_index;
  active_name_ = desc->name;
  engine_.world().build_scene(desc->roots);
}

void Scenes::apply_pending() {
  if (!pending_) return;
  const int index = *pending_;
  pending_.reset();
  try {
    load_now(index);
  } catch (const std::exception& e) {
    engine_.set_fatal_error(e.what());
  }
}

}  // namespace torvund
