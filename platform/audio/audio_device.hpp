#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/clip_file.hpp"

namespace torvund {

// One sound started by the audio system; ids are never reused within a system.
using VoiceId = std::uint64_t;

// A clip ready to play on one device: its header facts and the device's decoded sound
// (null for a device that decodes nothing).
struct Clip {
  ClipInfo info;
  std::shared_ptr<void> sound;
};

struct VoiceStart {
  VoiceId voice = 0;
  const Clip* clip = nullptr;
  bool loop = false;
  float gain = 1.0f;       // linear, after the mixer: source volume times group gain
  std::string_view owner;  // name of the object whose source plays it
};

// What the audio system plays through: SDL_mixer on a sound card, or a recording when there
// is none (headless runs, tests). Gains are linear 0..1. Everything runs on the game thread.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual std::string_view name() const = 0;
  // Decodes an effect for this device. Throws ClipError if the decoder refuses it.
  virtual std::shared_ptr<void> load_effect(const ClipInfo& info) = 0;

  // False when the sound could not be started (it is then not playing).
  virtual bool start(const VoiceStart& v) = 0;
  // Ends a voice early; a finished or unknown voice is ignored.
  virtual void stop(VoiceId voice) = 0;
  // Until the voice finishes or is stopped; a looping voice plays until stopped.
  virtual bool playing(VoiceId voice) = 0;
  virtual void set_gain(VoiceId voice, float gain) = 0;

  // One music track at a time, streamed from its file; starting one replaces the last.
  // Throws ClipError if the decoder refuses it.
  virtual void start_music(const ClipInfo& info, bool loop, float gain) = 0;
  virtual void stop_music() = 0;
  virtual bool music_playing() = 0;
  virtual void set_music_gain(float gain) = 0;
};

}  // namespace torvund
