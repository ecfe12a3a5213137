/*
 * Drives a state machine of sprite clips for one object. load() fetches the shared controller,
 * rebuilds the parameter slots and enters the entry state; every_frame() then walks the clip,
 * fires its events, tests the transitions and hands the sprite to the renderer. Events call
 * operations on the object's components, which may come back in through play() or
 * set_controller(). A load or state entry therefore changes epoch_, and the loops that fire events
 * compare it with a saved copy and quit once it has moved.
 */
#include "platform/animation/animator.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/animation_library.hpp"
#include "platform/content/content_error.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// A frame of game time so long (or a clip so short) that it covers more passes than this
// skips the events of the surplus passes instead of stalling the frame.
constexpr int kMaxPassesPerFrame = 1000;

const std::string kNoSprite;

}  // namespace

// --- parameters ------------------------------------------------------------------------------

void AnimatorParameters::reset(std::shared_ptr<const AnimationController> controller) {
  controller_ = std::move(controller);
  // values_ gets one slot for each parameter in the controller's order, so an index from
  // parameter_index() or from a condition fits both lists. A null controller leaves no slots.
  values_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) values_.push_back(p.initial);
}

ParameterValue* AnimatorParameters::find(std::string_view name, ParameterType type) {
  return const_cast<ParameterValue*>(std::as_const(*this).find(name, type));
}

// A type that differs from the declared one counts as not found, so set_float() on an integer
// parameter changes nothing and get_float() on it returns 0.
const ParameterValue* AnimatorParameters::find(std::string_view name, ParameterType type) const {
  if (!controller_) return nullptr;
  const auto index = controller_->parameter_index(name);
  if (!index || controller_->parameters()[*index].type != type) return nullptr;
  return &values_[*index];
}

Json AnimatorParameters::dump() const {
  Json out = Json::object();
  if (!controller_) return out;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const AnimationParameter& p = controller_->parameters()[i];
    switch (p.type) {
      case ParameterType::boolean:
      case ParameterType::trigger: out[p.name] = values_[i].b; break;
      case ParameterType::integer: out[p.name] = values_[i].i; break;
      case ParameterType::floating: out[p.name] = FieldTraits<float>::dump(values_[i].f); break;
    }
  }
  return out;
}

// --- animator --------------------------------------------------------------------------------

void Animator::describe(FieldList<Animator>& f) {
  f.add("controller", &Animator::controller).add("state", &Animator::state_).add("parameters", &Animator::parameters_);
}

void Animator::set_controller(std::string name) {
  controller.name = std::move(name);
  load(controller.name);
}

void Animator::created() {
  if (!controller.name.empty()) load(controller.name);
}

void Animator::load(const std::string& name) {
  // Recorded before the load is tried: after a failure the names still match, so every_frame()
  // does not try again each frame.
  loaded_name_ = name;
  controller_.reset();
  parameters_.reset(nullptr);
  state_.value.clear();
  // Counted here as well as in enter(), so that an event walk in progress also stops when the name
  // is empty or the load fails.
  ++epoch_;
  if (name.empty()) return;
  try {
    controller_ = engine().service<AnimationLibrary>().controller(name);
  } catch (const ContentError& e) {
    // Content errors stop the game through the engine rather than unwinding through
    // whatever made this object (a scene load, or a spawner mid-frame).
    engine().set_fatal_error(e.what());
    return;
  }
  parameters_.reset(controller_);
  enter(controller_->entry_state(), false);
}

// Also restarts the state it is already in. The new sprite is shown before events fire, so the
// operations they call find it in place. Events deferred by an earlier entry are dropped: after
// two play() calls before the next every_frame(), only the second state's first-frame events fire.
void Animator::enter(std::size_t state, bool fire_now) {
  ++epoch_;
  state_index_ = state;
  state_.value = controller_->states()[state].name;
  time_ = 0.0;
  passes_ = 0;
  entry_events_due_ = false;
  show_frame();
  if (fire_now) {
    fire_between(-1.0, 0.0);
  } else {
    entry_events_due_ = true;
  }
}

void Animator::play(std::string_view state) {
  if (!controller_) return;
  if (const auto index = controller_->state_index(state)) enter(*index, false);
}

// Each moment in a frame: time scale 0 stops everything (no time, no events, no transitions);
// otherwise the clip advances (or, in the frame a state was entered from outside, its
// first-frame events fire), then one transition at most is taken, then the frame is shown.
void Animator::every_frame() {
  if (controller.name != loaded_name_) load(controller.name);
  if (!controller_) return;
  const double dt = static_cast<double>(engine().time().delta_time());
  // Written as a negated test so that a NaN delta also ends the frame here.
  if (!(dt > 0.0)) return;

  const std::uint64_t epoch = epoch_;
  bool go_on = true;
  if (entry_events_due_) {
    entry_events_due_ = false;
    go_on = fire_between(-1.0, 0.0);
  } else {
    advance(dt * controller_->states()[state_index_].speed);
    // advance() reports nothing, so an event that switched state or left the animator not live is
    // detected here; transitions then wait for a later frame.
    go_on = epoch == epoch_ && live();
  }
  if (go_on && controller_) {
    if (const AnimationTransition* t = pick_transition()) {
      // The tested triggers are cleared before enter(), so one set again by a first-frame event of
      // the new state stays set for a later transition.
      for (const auto& c : t->conditions) {
        if (c.op == Comparison::trigger_set) parameters_.at(c.parameter).b = false;
      }
      enter(t->to, true);
    }
  }
  if (controller_) show_frame();
}

void Animator::advance(double dt) {
  // Held: an event may switch controllers while this clip is still being walked.
  const auto keep = controller_;
  const AnimationClip& clip = controller_->clip_of(state_index_);
  const double length = clip.length();
  const std::uint64_t epoch = epoch_;
  double remaining = dt;
  int passes_this_frame = 0;
  // For a looping 1.0 s clip at 0.9 with dt 0.3, target is 1.2: events in (0.9, 1.0] fire, 0.2
  // remains, passes_ goes up by one, first-frame events fire, and the next turn ends at 0.2 after
  // firing (0, 0.2].
  for (;;) {
    const double target = time_ + remaining;
    if (!clip.loop || target + kAnimationEpsilon < length) {
      const double to = (!clip.loop && target + kAnimationEpsilon >= length) ? length : target;
      const double from = time_;
      time_ = to;
      fire_between(from, to);
      return;
    }
    // The pass ends within this frame: its remaining events, then the next pass from frame 0.
    const double from = time_;
    time_ = length;
    if (!fire_between(from, length) || epoch != epoch_) return;
    remaining = std::max(0.0, target - length);
    time_ = 0.0;
    ++passes_;
    if (++passes_this_frame >= kMaxPassesPerFrame) {
      // Whole passes still left are counted without firing: with a 0.01 s clip and 2.505 s
      // remaining, 250 are added to passes_ and about 0.005 s is left to play.
      const double skipped = std::floor(remaining / length);
      passes_ += static_cast<std::int64_t>(skipped);
      remaining = std::max(0.0, remaining - skipped * length);
    }
    if (!fire_between(-1.0, 0.0) || epoch != epoch_) return;
  }
}

bool Animator::fire_between(double from, double to) {
  const auto keep = controller_;
  const AnimationClip& clip = controller_->clip_of(state_index_);
  const std::uint64_t epoch = epoch_;
  for (const auto& e : clip.events) {
    // The shift puts an event at time 0 just below 0, so it falls in (-1, 0] at entry and outside
    // (0, to] afterwards. An event within rounding distance of the end of the range fires now
    // rather than a frame later.
    const double at = e.time - kAnimationEpsilon;
    if (at <= from) continue;
    // Stopping here relies on the events being sorted by time.
    if (at > to) break;
    if (!fire(e) || epoch != epoch_) return false;
  }
  return true;
}

bool Animator::fire(const AnimationEvent& event) {
  SceneObject& o = object();
  // By index: an operation may add components to the object.
  for (std::size_t k = 0; k < o.components().size(); ++k) o.components()[k]->call_operation(event.operation);
  return live() && controller_ != nullptr;
}

// The first match in the controller's order wins, so that order is the priority. A transition
// without conditions is taken as soon as its exit time, if it has one, is reached.
const AnimationTransition* Animator::pick_transition() const {
  for (const auto& t : controller_->transitions()) {
    if (t.from == AnimationTransition::kAnyState) {
      // From any state, but never into the state it is in: that would restart it every frame.
      if (t.to == state_index_) continue;
    } else if (t.from != state_index_) {
      continue;
    }
    // Passes count too: an exit time of 0.75 is still met at 1.1, and one of 2.5 waits for the
    // middle of the third pass.
    if (t.exit_time && normalized() + kAnimationEpsilon < *t.exit_time) continue;
    bool all = true;
    for (const auto& c : t.conditions) {
      if (!holds(c)) {
        all = false;
        break;
      }
    }
    if (all) return &t;
  }
  return nullptr;
}

bool Animator::holds(const AnimationCondition& c) const {
  const ParameterValue& v = parameters_.at(c.parameter);
  const ParameterType type = controller_->parameters()[c.parameter].type;
  const bool integer = type == ParameterType::integer;
  switch (c.op) {
    case Comparison::is_true:
    case Comparison::trigger_set: return v.b;
    case Comparison::is_false: return !v.b;
    case Comparison::greater: return integer ? v.i > c.operand.i : v.f > c.operand.f;
    case Comparison::less: return integer ? v.i < c.operand.i : v.f < c.operand.f;
    case Comparison::equals: return integer ? v.i == c.operand.i : v.f == c.operand.f;
    case Comparison::not_equals: return integer ? v.i != c.operand.i : v.f != c.operand.f;
  }
  return false;
}

void Animator::show_frame() {
  auto* renderer = object().get<SpriteRenderer>();
  if (!renderer || !controller_) return;
  const std::string& name = sprite();
  // Setting only on a difference leaves the renderer alone while a frame lasts, and puts the
  // sprite back if something else changed it.
  if (renderer->sprite.str() != name) renderer->set_sprite(name);
}

double Animator::normalized() const {
  if (!controller_) return 0.0;
  return static_cast<double>(passes_) + time_ / controller_->clip_of(state_index_).length();
}

std::size_t Animator::frame() const {
  if (!controller_) return 0;
  return controller_->clip_of(state_index_).frame_at(time_);
}

const std::string& Animator::sprite() const {
  if (!controller_) return kNoSprite;
  return controller_->clip_of(state_index_).frames[frame()];
}

// --- parameter access ------------------------------------------------------------------------

void Animator::set_bool(std::string_view name, bool value) {
  if (auto* v = parameters_.find(name, ParameterType::boolean)) v->b = value;
}
void Animator::set_float(std::string_view name, float value) {
  if (auto* v = parameters_.find(name, ParameterType::floating)) v->f = value;
}
void Animator::set_int(std::string_view name, int value) {
  if (auto* v = parameters_.find(name, ParameterType::integer)) v->i = value;
}
void Animator::set_trigger(std::string_view name) {
  if (auto* v = parameters_.find(name, ParameterType::trigger)) v->b = true;
}
void Animator::reset_trigger(std::string_view name) {
  if (auto* v = parameters_.find(name, ParameterType::trigger)) v->b = false;
}
bool Animator::get_bool(std::string_view name) const {
  const auto* v = parameters_.find(name, ParameterType::boolean);
  return v && v->b;
}
float Animator::get_float(std::string_view name) const {
  const auto* v = parameters_.find(name, ParameterType::floating);
  return v ? v->f : 0.0f;
}
int Animator::get_int(std::string_view name) const {
  const auto* v = parameters_.find(name, ParameterType::integer);
  return v ? v->i : 0;
}
bool Animator::get_trigger(std::string_view name) const {
  const auto* v = parameters_.find(name, ParameterType::trigger);
  return v && v->b;
}
// True whatever the parameter's type, so get_bool() can still return false because the name
// belongs to a float.
bool Animator::has_parameter(std::string_view name) const {
  return controller_ && controller_->parameter_index(name).has_value();
}

}  // namespace torvund
