#pragma once

#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// On the lightning effect: its animation calls Relamp at the flash for the thunder. Off for
// good, like the rain, in a scene holding "RainStoper".
class Relampagos : public Component {
 public:
  static constexpr std::string_view kTypeName = "Relampagos";

  ObjectRef RainStoper;
  SoundClip Audio_Relampago;
  Ref<AudioSource> FXSource;

  Relampagos();
  static void describe(FieldList<Relampagos>& f);

  void first_frame() override;
  void every_frame() override;

  void Relamp();
};

}  // namespace torvund
