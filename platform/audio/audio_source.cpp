/*
 * Ties one voice of the audio system to an object. The play calls end in start_sound(), which ends
 * the old voice and keeps the id of the new one; 0 means no voice. system_ is set on the first
 * start, so it is there whenever voice_ is not 0.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void AudioSource::describe(FieldList<AudioSource>& f) {
  f.add("clip", &AudioSource::clip)
      .add("loop", &AudioSource::loop)
      .add("volume", &AudioSource::volume)
      .add("outputGroup", &AudioSource::output_group)
      .add("playOnStart", &AudioSource::play_on_start);
}

// The system outlives every object (services go after the world), so this only matters for
// a source destroyed without being removed.
AudioSource::~AudioSource() {
  if (system_ && voice_) system_->stop(voice_);
}

AudioSystem& AudioSource::audio() {
  if (!system_) system_ = &engine().service<AudioSystem>();
  return *system_;
}

void AudioSource::start_sound(const SoundClip& c, bool looping, float scale) {
  // Comes before the live check, so a play on a source that is not live still silences what it
  // had.
  stop();
  if (!live()) return;
  scale_ = scale;
  applied_volume_ = volume;
  voice_ = audio().play(c, looping, volume * scale, output_group, object().name());
}

void AudioSource::play() { start_sound(clip, loop, 1.0f); }

void AudioSource::play(SoundClip c) {
  clip = std::move(c);
  play();
}

void AudioSource::play_one_shot(const SoundClip& c, float volume_scale) { start_sound(c, false, volume_scale); }

void AudioSource::stop() {
  if (!voice_) return;
  system_->stop(voice_);
  voice_ = 0;
}

// voice_ keeps its id after a sound runs out, so the system has to be asked.
bool AudioSource::is_playing() const { return voice_ != 0 && system_->playing(voice_); }

void AudioSource::set_volume(float v) {
  volume = v;
  applied_volume_ = v;
  // A one-shot keeps its own scale: volume 0.5 with scale 0.4 plays at 0.2 before the group gain.
  if (voice_) system_->set_volume(voice_, volume * scale_);
}

void AudioSource::first_frame() {
  if (play_on_start) play();
}

void AudioSource::after_frame() {
  if (voice_ && volume != applied_volume_) set_volume(volume);
}

void AudioSource::activated() {
  // Before its first frame, first_frame() does the starting.
  if (play_on_start && started()) play();
}

}  // namespace torvund
