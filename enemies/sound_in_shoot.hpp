#pragma once

#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// Plays `ShootType` once on `FXJar` on its first frame: the sound of a shot or a thrown jar
// as it comes into the scene.
class SoundInShoot : public Component {
 public:
  static constexpr std::string_view kTypeName = "SoundInShoot";

  SoundClip ShootType;
  Ref<AudioSource> FXJar;

  static void describe(FieldList<SoundInShoot>& f);
  void first_frame() override;
};

}  // namespace torvund
