#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// Plays `clip` once from its start on `source`; a missing source plays nothing.
inline void play_once(AudioSource* source, const SoundClip& clip) {
  if (source != nullptr) source->play_once(clip);
}
inline void play_once(const Ref<AudioSource>& source, const SoundClip& clip) { play_once(source.get(), clip); }

}  // namespace torvund
