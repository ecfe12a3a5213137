#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A projectile that bursts on landing: touching the ground it leaves `shock_bullet` (a shock
// wave) at its first child, at most one every `shotInterval`, and is gone either way.
class BulletFloor : public Component {
 public:
  static constexpr std::string_view kTypeName = "BulletFloor";

  TemplateRef shock_bullet;
  ObjectRef shootPoint;  // its first child, taken on the first frame; else itself
  float shotInterval = 0.5f;
  Cooldown shootTime;

  static void describe(FieldList<BulletFloor>& f);

  void first_frame() override;
  void contact_begin(const Contact& c) override;
};

}  // namespace torvund
