#pragma once

#include <string_view>

#include "game_state/life_system.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A life, solid or a trigger volume: a hero touching it asks the life system for `revive`
// lives and the item goes 0.2 s later, even when the life system gives none (three lives
// already, or within its cool-down).
class RecoverLife : public Component {
 public:
  static constexpr std::string_view kTypeName = "RecoverLife";

  int revive = 3;
  SoundClip s_Item;
  Ref<AudioSource> FXItem;
  Ref<LifeSystem> lifeCharacter;  // that of "Heart_Torvund", taken when created

  static void describe(FieldList<RecoverLife>& f);

  void created() override;
  void contact_begin(const Contact& contact) override;
  void trigger_begin(const TriggerContact& contact) override;

 private:
  void take();
};

}  // namespace torvund
