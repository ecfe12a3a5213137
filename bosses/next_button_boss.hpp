#pragma once

#include <string>
#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// Closes a panel shown around a boss fight: every frame in which the Space key or "XboxA" was
// pressed it plays `Sound_Pressed`, lets game time run at scale 1 and removes the object
// named `name_menu` 0.2 s later. It answers every press while it exists, the panel gone or
// not. It counts no time of its own, so it answers while time stands still.
class NextButtonBoss : public Component {
 public:
  static constexpr std::string_view kTypeName = "NextButtonBoss";
  static constexpr float kRemoveAfter = 0.2f;

  std::string name_menu;
  SoundClip Sound_Pressed;
  Ref<AudioSource> FXMenu;

  static void describe(FieldList<NextButtonBoss>& f);

  void every_frame() override;
};

}  // namespace torvund
