#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "game_kit/cooldown.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A homing projectile: it creeps toward the hero (or the rider) at `speed`, can be shot down
// by the hero's magic (1, 2 or 3 hit points a shot, one counted hit every `shotInterval`) and
// then bursts into `explodePref` once; it is gone when it touches the ground outside its
// protection time. Needs a trigger collider for the shots and a solid one for the ground.
class BulletFollow : public Component {
 public:
  static constexpr std::string_view kTypeName = "BulletFollow";

  int Life = 0;
  float speed = 2.0f;
  float shotInterval = 0.5f;
  Cooldown shootTime;
  TemplateRef explodePref;
  ObjectRef target;             // the hero, else the rider, found on the first frame
  Ref<ParpadeoColor> flashing;  // its own
  float veces = 1.0f;           // 1 until it has burst

  static void describe(FieldList<BulletFollow>& f);

  void created() override;
  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;
};

}  // namespace torvund
