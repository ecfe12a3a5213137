#pragma once

#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// An explosive projectile: when a solid contact begins with the ground, an enemy, a
// "SoftDamage2" hazard or the hero, it plays `s_Explode`, leaves `explotion_FX` and
// `AlternativeObject` where it is and goes 0.2 s later. Every such contact in those 0.2 s
// explodes again; other contacts do nothing.
class ExplosionImpact : public Component {
 public:
  static constexpr std::string_view kTypeName = "ExplosionImpact";
  static constexpr float kRemoveDelay = 0.2f;

  TemplateRef explotion_FX;
  TemplateRef AlternativeObject;
  SoundClip s_Explode;
  Ref<AudioSource> FXEnemy;

  static void describe(FieldList<ExplosionImpact>& f);
  void contact_begin(const Contact& c) override;
};

}  // namespace torvund
