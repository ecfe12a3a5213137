#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace torvund {

// Clip and state times are compared with this slack, so that sums of 1/60 that land a hair
// under a frame boundary still count as having reached it.
inline constexpr double kAnimationEpsilon = 1e-7;

enum class ParameterType { boolean, floating, integer, trigger };

// A parameter's value. Bools and triggers use `b`, ints `i`, floats `f`.
struct ParameterValue {
  bool b = false;
  int i = 0;
  float f = 0.0f;
};

struct AnimationParameter {
  std::string name;
  ParameterType type = ParameterType::boolean;
  ParameterValue initial;
};

// At clip frame `frame` (frame == frame count: when the clip ends), call the component
// operation `operation` on the animator's object.
struct AnimationEvent {
  int frame = 0;
  double time = 0.0;  // clip seconds
  std::string operation;
};

// Sprite frames played at a fixed rate. Events are sorted by frame; equal frames keep file order.
struct AnimationClip {
  std::string name;
  std::vector<std::string> frames;
  double fps = 12.0;
  bool loop = true;
  std::vector<AnimationEvent> events;

  double length() const { return static_cast<double>(frames.size()) / fps; }
  // The frame shown at clip time `t` (the last one from the end on).
  std::size_t frame_at(double t) const;
};

struct AnimationState {
  std::string name;
  std::size_t clip = 0;
  double speed = 1.0;
};

enum class Comparison { is_true, is_false, greater, less, equals, not_equals, trigger_set };

struct AnimationCondition {
  std::size_t parameter = 0;
  Comparison op = Comparison::trigger_set;
  ParameterValue operand;  // `f` for float parameters, `i` for int ones
};

struct AnimationTransition {
  static constexpr std::size_t kAnyState = std::numeric_limits<std::size_t>::max();
  std::size_t from = kAnyState;
  std::size_t to = 0;
  // In normalized state time (1 = one pass of the clip); none: any time.
  std::optional<double> exit_time;
  std::vector<AnimationCondition> conditions;  // all must hold
};

// One controller file of content/animations (docs/animation.md), checked completely when read.
// Immutable once parsed and shared by every animator that names it.
class AnimationController {
 public:
  // Reads a controller; throws ContentError "SOURCE: place: what is wrong".
  static AnimationController parse(const nlohmann::json& j, std::string name, const std::string& source);

  const std::string& name() const { return name_; }
  const std::vector<AnimationParameter>& parameters() const { return parameters_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<AnimationState>& states() const { return states_; }
  // In file order: the first that matches wins.
  const std::vector<AnimationTransition>& transitions() const { return transitions_; }
  std::size_t entry_state() const { return entry_; }

  std::optional<std::size_t> parameter_index(std::string_view name) const;
  std::optional<std::size_t> state_index(std::string_view name) const;
  const AnimationClip& clip_of(std::size_t state) const { return clips_[states_[state].clip]; }

 private:
  friend class ControllerReader;

  std::string name_;
  std::vector<AnimationParameter> parameters_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimationState> states_;
  std::vector<AnimationTransition> transitions_;
  std::size_t entry_ = 0;
  std::map<std::string, std::size_t, std::less<>> parameter_by_name_;
  std::map<std::string, std::size_t, std::less<>> state_by_name_;
};

}  // namespace torvund
