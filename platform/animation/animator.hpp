#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_controller.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// The name of an animation controller (content/animations/NAME.json) in a content field.
struct ControllerRef {
  std::string name;
  bool operator==(const ControllerRef&) const = default;
};

template <>
struct FieldTraits<ControllerRef> : ValueFieldTraits<ControllerRef> {
  static constexpr const char* name = "animation controller";
  static ControllerRef parse(const Json& j, PrepareContext& ctx) {
    if (j.is_null()) return {};
    if (!j.is_string()) field_type_error("animation controller name", j);
    return {ctx.asset_named("animation controller", j.get<std::string>())};
  }
  static Json dump(const ControllerRef& r) { return r.name.empty() ? Json(nullptr) : Json(r.name); }
};

// A value the state dump shows and the animator alone writes; content naming it is an error.
template <class T>
struct AnimatorReadout {
  T value{};
};

template <class T>
struct FieldTraits<AnimatorReadout<T>> {
  static constexpr const char* name = "read-only";
  static Binder<AnimatorReadout<T>> prepare(const Json&, PrepareContext&) {
    throw FieldError("kept by the animator; content cannot set it");
  }
  static Json dump(const AnimatorReadout<T>& r) { return FieldTraits<T>::dump(r.value); }
};

// The parameter values of one animator, in its controller's order. Dumped as an object of
// name -> value (a trigger shows whether it is set).
class AnimatorParameters {
 public:
  void reset(std::shared_ptr<const AnimationController> controller);
  // The slot of a parameter of that name and type; null if there is none.
  ParameterValue* find(std::string_view name, ParameterType type);
  const ParameterValue* find(std::string_view name, ParameterType type) const;
  ParameterValue& at(std::size_t index) { return values_[index]; }
  const ParameterValue& at(std::size_t index) const { return values_[index]; }
  Json dump() const;

 private:
  std::shared_ptr<const AnimationController> controller_;
  std::vector<ParameterValue> values_;
};

template <>
struct FieldTraits<AnimatorParameters> {
  static constexpr const char* name = "read-only";
  static Binder<AnimatorParameters> prepare(const Json&, PrepareContext&) {
    throw FieldError("kept by the animator; give defaults in the controller file");
  }
  static Json dump(const AnimatorParameters& p) { return p.dump(); }
};

// Plays an animation controller on its object (docs/animation.md): advances the current
// state's clip by the frame's game time, fires the clip's events it passes, takes the first
// transition whose conditions hold, and shows the current frame in the object's
// SpriteRenderer. Parameter names the controller lacks are ignored by the setters and read
// as false / 0. A controller that fails to load becomes the engine's fatal error; the
// animator then stays idle.
class Animator : public Component {
 public:
  static constexpr std::string_view kTypeName = "Animator";

  ControllerRef controller;

  static void describe(FieldList<Animator>& f);

  // Loads a controller at once and starts over in its entry state with default parameters.
  // An empty name stops the animator.
  void set_controller(std::string name);
  const AnimationController* controller_data() const { return controller_.get(); }

  void set_bool(std::string_view name, bool value);
  void set_float(std::string_view name, float value);
  void set_int(std::string_view name, int value);
  // Stays set until a transition that tests it is taken, or reset_trigger.
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  bool get_bool(std::string_view name) const;
  float get_float(std::string_view name) const;
  int get_int(std::string_view name) const;
  bool get_trigger(std::string_view name) const;
  bool has_parameter(std::string_view name) const;

  // Enters a state by name at once, as a transition would; unknown names do nothing.
  void play(std::string_view state);

  // Empty before a controller is loaded.
  const std::string& state() const { return state_.value; }
  bool in_state(std::string_view name) const { return controller_ && state_.value == name; }
  // Time in the current state over its clip's length: 0.5 halfway through the first pass,
  // 2.25 a quarter into the third pass of a looping clip; a clip that does not loop stops at 1.
  float normalized_time() const { return static_cast<float>(normalized()); }
  // The clip frame shown now and its sprite name (empty before a controller is loaded).
  std::size_t frame() const;
  const std::string& sprite() const;

  void created() override;
  void every_frame() override;

 private:
  void load(const std::string& name);
  // Puts the animator at the start of `state`. Its first-frame events fire at once when
  // `fire_now`, else in the next every_frame (which then does not advance the clip).
  void enter(std::size_t state, bool fire_now);
  // Advances clip time by `dt` clip seconds, firing the events passed on the way.
  void advance(double dt);
  // Fires the events at clip times in (from, to]; false once firing must stop.
  bool fire_between(double from, double to);
  bool fire(const AnimationEvent& event);
  const AnimationTransition* pick_transition() const;
  bool holds(const AnimationCondition& c) const;
  double normalized() const;
  void show_frame();

  std::shared_ptr<const AnimationController> controller_;
  std::string loaded_name_;
  AnimatorReadout<std::string> state_;
  AnimatorParameters parameters_;
  std::size_t state_index_ = 0;
  double time_ = 0.0;        // clip seconds into the current pass
  std::int64_t passes_ = 0;  // whole passes of a looping clip done in this state
  bool entry_events_due_ = false;
  // Bumped on every state entry or controller change, so an event that switches state stops
  // the rest of the old pass.
  std::uint64_t epoch_ = 0;
};

}  // namespace torvund
