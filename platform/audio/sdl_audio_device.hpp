#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace torvund {

// The sound card through SDL_mixer. Effects are decoded whole (Mix_LoadWAV_RW); music is
// streamed from its file by its own type's loader. Each voice gets a mixing channel of its
// own: channels grow on demand up to kMaxChannels, so a busy scene drops nothing, and a
// channel is reclaimed when its voice is stopped or SDL_mixer reports it finished.
// Only one can be open at a time (SDL_mixer is process-wide).
class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr int kFirstChannels = 32;
  static constexpr int kMaxChannels = 1024;

  // Opens the default output; null, with a warning logged, if there is none (or one is
  // already open).
  static std::unique_ptr<SdlAudioDevice> open();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Mixing channels allocated, and those that hold a voice that has not finished.
  int channels_allocated() const;
  int channels_in_use();

  std::string_view name() const override { return "sdl_mixer"; }
  std::shared_ptr<void> load_effect(const ClipInfo& info) override;
  bool start(const VoiceStart& v) override;
  void stop(VoiceId voice) override;
  bool playing(VoiceId voice) override;
  void set_gain(VoiceId voice, float gain) override;
  void start_music(const ClipInfo& info, bool loop, float gain) override;
  void stop_music() override;
  bool music_playing() override;
  void set_music_gain(float gain) override;

 private:
  SdlAudioDevice() = default;
  // Frees channels whose sound has finished; returns a free one, growing if need be, or -1.
  int free_channel();
  void release(int channel);

  std::vector<VoiceId> owner_;  // per channel; 0 when free
  std::unordered_map<VoiceId, int> channel_of_;
  std::shared_ptr<void> music_;
  bool warned_full_ = false;
  std::unordered_set<std::string> warned_play_;  // clips whose play failed: said once each
};

}  // namespace torvund
