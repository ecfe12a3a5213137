#pragma once

// What the pickups and the magic share: finding a well-known object's component, telling a
// hero or a hero's shot by its tag, and playing a pickup sound once.

#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund::pickups {

// The component T of the first active object of that name; null when either is missing.
template <class T>
T* component_named(Engine& engine, std::string_view name) {
  SceneObject* object = engine.find(name);
  return object != nullptr ? object->get<T>() : nullptr;
}

// Both heroes and the motorcycle carry the tag "Player". `other` is null when the other side
// has already gone.
inline bool is_hero(const SceneObject* other) { return other != nullptr && other->compare_tag("Player"); }

// The tags the hero's magic shots carry, one per magic level.
inline bool is_hero_shot(const SceneObject* other) {
  return other != nullptr && (other->compare_tag("Power") || other->compare_tag("Power2") ||
                              other->compare_tag("Power3") || other->compare_tag("Power4"));
}

// Plays `clip` from its start on `source`, not looping; nothing without a source.
inline void play_once(AudioSource* source, const SoundClip& clip) {
  if (source == nullptr) return;
  source->loop = false;
  source->play(clip);
}

}  // namespace torvund::pickups
