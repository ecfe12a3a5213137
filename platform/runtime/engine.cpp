#include "platform/runtime/engine.hpp"

#include "platform/animation/animation_library.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/settings/settings_store.hpp"

namespace torvund {

Engine::Engine(ContentLibrary& content, EngineOptions options)
    : content_(content),
      random_(options.seed),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      scenes_(std::make_unique<Scenes>(*this, content)),
      visibility_(std::make_unique<Visibility>()) {
  const ProjectDesc& p = content.project();
  physics_->set_gravity(p.gravity);
  physics_->layers() = p.layer_matrix;
  physics_->query_settings() = p.queries;
}

// Objects go first (World is the last member), while physics and the scheduler they reach
// are still there.
Engine::~Engine() { world_.clear_all(); }

ComponentRegistry& Engine::registry() { return content_.registry(); }

void Engine::forget_content_files() {
  content_.forget_cached();
  const ProjectDesc& p = content_.project();
  physics_->set_gravity(p.gravity);
  physics_->layers() = p.layer_matrix;
  physics_->query_settings() = p.queries;
  const auto made = [this](const std::type_info& t) -> void* {
    const auto it = services_.find(std::type_index(t));
    return it == services_.end() ? nullptr : it->second.get();
  };
  if (auto* sprites = static_cast<SpriteLibrary*>(made(typeid(SpriteLibrary)))) sprites->forget();
  if (auto* animations = static_cast<AnimationLibrary*>(made(typeid(AnimationLibrary)))) animations->forget();
  if (auto* audio = static_cast<AudioSystem*>(made(typeid(AudioSystem)))) audio->forget_clips();
  if (backend_) backend_->content_changed();
}

void Engine::set_fatal_error(std::string message) {
  if (fatal_error_) return;
  log_error(message);
  fatal_error_ = std::move(message);
}

SceneObject* Engine::instantiate(const TemplateRef& t, Vec3 position, const Quat& rotation, SceneObject* parent,
                                 bool keep_world) {
  if (!t) return nullptr;
  return world_.instantiate(*t.desc(), position, rotation, parent, keep_world);
}

SceneObject* Engine::instantiate_under(const TemplateRef& t, SceneObject* parent) {
  if (!t) return nullptr;
  return world_.instantiate_under(*t.desc(), parent);
}

// One frame, in this order:
//  1. input: events since the last frame apply, and pressed-this-frame edges are computed,
//     so every component of the frame sees the same input;
//  2. the physics steps that are due (fixed 0.02 s of scaled time; none at time scale 0):
//     components' physics_step, then the simulation, then the contacts it gathered;
//  3. first-frame calls, then every_frame, so a component's first_frame always precedes its
//     first every_frame and sees every other component's created-call done;
//  4. timed sequences and delayed calls that are due, after the updates that start them;
//  5. after-frame updates, which see the frame's final placements (camera follow, clamps);
//  6. visibility, drawing and sound, of the settled frame;
//  7. removals that are due and a requested scene load, last, so that nothing removed this
//     frame disappears from under a running moment. Objects made this frame get their first
//     frame in the next one.
void Engine::run_frame(double real_seconds) {
  input_.begin_frame();
  physics_phase(time_.begin_frame(real_seconds));
  update_phase();
  scheduler_.run_due();
  after_frame_phase();
  visibility_->update();
  if (backend_) backend_->present(*this);
  end_of_frame();
}

void Engine::physics_phase(int steps) {
  for (int s = 0; s < steps; ++s) {
    time_.begin_step();
    visit_started(FrameMoment::physics_step, [](Component& c) { c.physics_step(); });
    physics_->step(static_cast<float>(GameTime::kFixedStep));
  }
  time_.end_steps();
}

void Engine::update_phase() {
  ComponentLists& lists = world_.components();
  const std::vector<Component*>& pending = lists.unstarted();
  const std::uint64_t frame = time_.frame_count();
  const std::uint64_t newest = world_.next_id();
  std::uint64_t insertions = lists.insertions();
  bool started_any = false;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Component& c = *pending[i];
    const SceneObject& o = *c.object_;
    if (o.id() >= newest) break;  // made during this walk: next frame
    if (o.frame_created() >= frame || !o.active()) continue;
    if (c.enabled_ && c.created_called_ && !c.started_) {
      c.started_ = true;
      started_any = true;
      c.first_frame();
      if (lists.insertions() != insertions) {
        insertions = lists.insertions();
        i = ComponentLists::index_of(pending, c);
      }
    }
  }
  if (started_any) lists.drop_started();
  visit_started(FrameMoment::every_frame, [](Component& c) { c.every_frame(); });
}

void Engine::after_frame_phase() {
  visit_started(FrameMoment::after_frame, [](Component& c) { c.after_frame(); });
}

// Objects made during the walk are not visited (they start next frame); a component that
// deactivates its own object stops the rest of that object's calls. A component added to an
// earlier object meanwhile shifts the list: the walk finds its place again by the component
// it is at.
template <class Fn>
void Engine::visit_started(FrameMoment m, Fn&& fn) {
  ComponentLists& lists = world_.components();
  const std::vector<Component*>& list = lists.moment(m);
  const std::uint64_t newest = world_.next_id();
  std::uint64_t insertions = lists.insertions();
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component& c = *list[i];
    const SceneObject& o = *c.object_;
    if (o.id() >= newest) break;
    if (!c.enabled_ || !c.started_ || !o.active()) continue;
    fn(c);
    if (lists.insertions() != insertions) {
      insertions = lists.insertions();
      i = ComponentLists::index_of(list, c);
    }
  }
}

void Engine::end_of_frame() {
  world_.process_removals();
  if (scenes_->load_pending()) {
    scenes_->apply_pending();
    if (settings_) settings_->request_flush();
  }
  if (settings_) settings_->tick(time_.unscaled_time());
}

}  // namespace torvund
