#pragma once

#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The controls legend: a console shows only the pad legend, a desktop both, a handheld
// whatever the scene shows. "XboxB" or Escape goes back to the title scene, except while a
// RebindControls on the same object takes the input.
class ShowControlsBySystem : public Component {
 public:
  static constexpr std::string_view kTypeName = "ShowControlsBySystem";
  static constexpr std::string_view kTitleScene = "open_title_01";

  ObjectRef IconXBOX;  // the pad legend
  ObjectRef IconPC;    // the keyboard legend
  SoundClip Sound_Pressed;
  Ref<AudioSource> FXMenu;

  static void describe(FieldList<ShowControlsBySystem>& f);

  void every_frame() override;
};

}  // namespace torvund
