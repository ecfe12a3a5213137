#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/sound_clip.hpp"

namespace torvund {

class Engine;
class RecordingAudioDevice;

// The engine's sound: clips from content/sounds, the voices that sources play, one music
// track, and the mixer whose groups scale them. Reached as engine.service<AudioSystem>().
//
// It starts on a recording device (nothing opened, every call recorded); the windowed runner
// switches it to the sound card (platform/backend/sdl_audio_device.hpp). Clips load on first use and stay
// cached by name; a clip that cannot be loaded is logged once and then plays as nothing.
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Plays through `device` from now on: sounds and music already started carry over (from
  // their start).
  void use_device(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  // The recording device, or null while another one is in use.
  RecordingAudioDevice* recording();

  AudioMixer& mixer() { return mixer_; }

  std::filesystem::path sounds_folder() const;
  // The clip named `name`, loaded for the current device. Throws ClipError for a name that
  // is not plain, a missing file, a file that is not WAV/OGG, or one the decoder refuses.
  std::shared_ptr<const Clip> load(std::string_view name);
  // Forgets every clip loaded, so the next play reads its file again (a live reload); sounds
  // playing now play on.
  void forget_clips();
  // As load(), through the reference's cache; null for an empty reference or a clip that
  // cannot be loaded (logged once per name).
  std::shared_ptr<const Clip> resolve(const SoundClip& clip);

  // --- voices (what AudioSource plays through) ---------------------------------------------
  // Starts `clip` at `volume` (0..1) times the gain of `group`; `owner` names the object in
  // recordings and warnings. 0 when nothing started (empty or unloadable clip, no channel).
  VoiceId play(const SoundClip& clip, bool loop, float volume, std::string_view group, std::string_view owner);
  void stop(VoiceId voice);
  bool playing(VoiceId voice);
  void set_volume(VoiceId voice, float volume);

  // --- music -------------------------------------------------------------------------------
  // Streams one track through the group "vMusic" (see set_music_group); it replaces the one
  // playing, except that asking for the track already playing leaves it running. False if
  // the clip cannot be loaded (logged once per name).
  bool play_music(const SoundClip& clip, bool loop = true, float volume = 1.0f);
  void stop_music();
  bool music_playing();
  // The track last started, until it ends or is stopped; empty when none.
  std::string music_name();
  void set_music_volume(float volume);
  void set_music_group(std::string group);

 private:
  struct Voice {
    std::shared_ptr<const Clip> clip;  // kept so the decoded sound outlives its channel
    bool loop = false;
    float volume = 1.0f;
    std::string group;
    std::string owner;
  };
  struct Music {
    std::string name;
    ClipInfo info;
    bool loop = true;
    float volume = 1.0f;
  };

  float gain_of(float volume, std::string_view group);
  void group_changed(std::string_view group);
  void warn_once(const std::string& key, const std::string& text);

  Engine& engine_;
  AudioMixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  // Changes with the device, so clips cached in references are looked up again.
  std::uint64_t serial_;
  std::unordered_map<std::string, std::shared_ptr<const Clip>> clips_;  // null: failed
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_voice_ = 1;
  std::unique_ptr<Music> music_;
  std::string music_group_{AudioMixer::kMusicGroup};
  std::set<std::string> warned_;
};

}  // namespace torvund
