#pragma once

#include <string_view>

#include "pickups/cristal_system.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// A lock. Every frame `HaveCristal` says whether the crystal counter on "Talismanes" (looked
// up on the first frame) shows at least one crystal. A solid contact with a "Player"-tagged
// object that begins while it does starts `Desactivame`: `Sound_lock` on `FXOpen`, and 0.2 s
// later the lock's own object is deactivated. The crystals are kept, so one opens every lock
// of a stage; each new contact in those 0.2 s starts the sound again.
class Candado : public Component {
 public:
  static constexpr std::string_view kTypeName = "Candado";
  static constexpr float kOpenSeconds = 0.2f;

  ObjectRef CristalControl;
  Ref<CristalSystem> SelCristal;
  bool HaveCristal = false;
  SoundClip Sound_lock;
  Ref<AudioSource> FXOpen;

  static void describe(FieldList<Candado>& f);

  void first_frame() override;
  void every_frame() override;
  void contact_begin(const Contact& contact) override;

  Sequence Desactivame();
};

}  // namespace torvund
