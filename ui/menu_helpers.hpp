#pragma once

// Small pieces the title, options and story screens share.

#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace torvund::menu {

// Plays `clip` once from its start on `source`; nothing without a source.
inline void play_once(const Ref<AudioSource>& source, const SoundClip& clip) {
  if (AudioSource* s = source.get()) {
    s->loop = false;
    s->play(clip);
  }
}

// The text widget on a scene object, or null.
inline Text* text_on(const ObjectRef& object) {
  SceneObject* o = object.get();
  return o ? o->get<Text>() : nullptr;
}

inline void show_text(Text* text, std::string value) {
  if (text != nullptr) text->set_text(std::move(value));
}

inline void set_shown(const ObjectRef& object, bool shown) {
  if (SceneObject* o = object.get()) o->set_active(shown);
}

}  // namespace torvund::menu
