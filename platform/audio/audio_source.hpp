#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

class AudioSystem;

// Plays one sound at a time for its object: playing again restarts the clip from its start,
// and playing another clip replaces the one sounding. The sound ends when the object is
// removed or deactivated. Only a live source (enabled, on an active object) starts sounds.
//
// `loop` is read when a sound starts. `volume` (0..1) may change while it plays; it is
// applied at once through set_volume(), or after the frame when the field is written.
class AudioSource : public Component {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";

  SoundClip clip;
  bool loop = false;
  float volume = 1.0f;
  std::string output_group{AudioMixer::kGameGroup};  // a mixer parameter name
  bool play_on_start = false;                        // on its first frame and whenever reactivated

  static void describe(FieldList<AudioSource>& f);
  ~AudioSource() override;

  void play();
  // Sets `clip` and plays it.
  void play(SoundClip c);
  // Sets `clip`, looping off, and plays it from its start: how a game sound is played.
  void play_once(SoundClip c) {
    loop = false;
    play(std::move(c));
  }
  // Plays `c` once at volume times `volume_scale` in place of whatever this source plays,
  // leaving `clip` and `loop` as they are (a source never holds more than one channel).
  void play_one_shot(const SoundClip& c, float volume_scale = 1.0f);
  void stop();
  bool is_playing() const;
  void set_volume(float v);

  void first_frame() override;
  void after_frame() override;
  void activated() override;
  void deactivated() override { stop(); }
  void removed() override { stop(); }

 private:
  AudioSystem& audio();
  void start_sound(const SoundClip& c, bool looping, float scale);

  AudioSystem* system_ = nullptr;
  VoiceId voice_ = 0;
  float scale_ = 1.0f;           // of the sound playing now
  float applied_volume_ = 1.0f;  // `volume` when last applied
};

}  // namespace torvund
