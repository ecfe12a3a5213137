#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace torvund {

// Volume parameters in decibels, by name. Each names an output group: a source whose group
// is "vGame" plays at its own volume times the linear gain of "vGame". Changes apply at once
// to everything already playing in that group.
//
// Values are kept within [-80, 0] dB: -80 and below is silence (gain 0), 0 is full volume
// (gain 1); louder than 0 dB is clamped, since the mixer cannot amplify. Between them the
// linear gain is 10^(dB/20).
//
// Built in: "vGame" (the default group of every source) and "vMusic" (music).
class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kFullDb = 0.0f;
  static constexpr std::string_view kGameGroup = "vGame";
  static constexpr std::string_view kMusicGroup = "vMusic";

  AudioMixer();

  static float db_to_gain(float db);

  bool has_parameter(std::string_view name) const;
  // The value in dB as kept (after clamping); empty for an unknown name.
  std::optional<float> parameter(std::string_view name) const;
  // False, and nothing changes, for an unknown name or a NaN. Values are clamped as above.
  bool set_parameter(std::string_view name, float db);
  // Exposes another group (or resets an existing one) at `db`.
  void add_parameter(std::string name, float db = kFullDb);

  // Every parameter and its value in dB, by name (the state dump shows them).
  const std::map<std::string, float, std::less<>>& parameters() const { return db_; }

  // Linear gain of a group; 1 for a name that is not a parameter.
  float gain(std::string_view group) const;

  // Called after every change with the parameter's name (the audio system re-applies gains).
  void set_on_change(std::function<void(std::string_view)> on_change) { on_change_ = std::move(on_change); }

 private:
  std::map<std::string, float, std::less<>> db_;
  std::function<void(std::string_view)> on_change_;
};

}  // namespace torvund
