#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace torvund {

// One call that reached the device.
struct AudioEvent {
  enum class Kind { play, stop, gain, music_play, music_stop, music_gain };
  Kind kind = Kind::play;
  VoiceId voice = 0;  // 0 for music
  std::string owner;  // object whose source played it; empty for music
  std::string clip;
  bool loop = false;
  float gain = 0.0f;  // linear, after the mixer
};

// The device of headless runs and tests: opens nothing and decodes nothing, and records
// every call so a test can tell which clip a source played, looped, stopped, and how loud.
// A voice that does not loop ends once the clip's length (from its header) has passed on
// the clock it is given (unscaled game time: the mixer keeps playing in a paused game).
class RecordingAudioDevice final : public AudioDevice {
 public:
  explicit RecordingAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {}

  const std::vector<AudioEvent>& events() const { return events_; }
  // The events of voices played by the object named `owner`, in order.
  std::vector<AudioEvent> events_of(std::string_view owner) const;
  void clear() { events_.clear(); }
  // Voices playing now.
  int voices_playing();

  std::string_view name() const override { return "recording"; }
  std::shared_ptr<void> load_effect(const ClipInfo&) override { return nullptr; }
  bool start(const VoiceStart& v) override;
  void stop(VoiceId voice) override;
  bool playing(VoiceId voice) override;
  void set_gain(VoiceId voice, float gain) override;
  void start_music(const ClipInfo& info, bool loop, float gain) override;
  void stop_music() override;
  bool music_playing() override;
  void set_music_gain(float gain) override;

 private:
  struct Playing {
    std::string owner;
    std::string clip;
    bool loop = false;
    double ends = 0.0;  // clock time at which it stops; ignored when looping
  };
  double ends_at(const ClipInfo& info) const;
  bool sounding(const Playing& p) const;

  std::function<double()> clock_;
  std::vector<AudioEvent> events_;
  std::unordered_map<VoiceId, Playing> voices_;
  bool music_on_ = false;
  Playing music_;
};

}  // namespace torvund
