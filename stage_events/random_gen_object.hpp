#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// A breakable jar: `resistence` magic hits break it, and it leaves the reward set it rolled
// on its first frame (none, the coin, the coin and one gift, or all three).
class RandomGenObject : public Component {
 public:
  static constexpr std::string_view kTypeName = "RandomGenObject";

  int resistence = 1;
  int selected = 0;
  TemplateRef CoinJar;
  TemplateRef Gift2Jar;
  TemplateRef Gift3Jar;
  TemplateRef BrokenFX;
  Ref<ParpadeoColor> Parpadeo;
  SoundClip s_Damage;
  SoundClip s_Broke;
  Ref<AudioSource> FXJar;

  static void describe(FieldList<RandomGenObject>& f);

  void first_frame() override;
  void trigger_begin(const TriggerContact& contact) override;

 private:
  void drop_rewards();
  bool broken_ = false;
};

}  // namespace torvund
