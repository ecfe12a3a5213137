#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class ControlGeneralJuego;
class MagicObjectsSystem;
class PlatformerCharacter2D;

// The first hero's input on "Torvund_player": samples the named inputs, latches jumps for
// the next physics step, drives the character's Move once per step, and casts magic shots
// and blocks paid for from the spell bar, with the shots the magic level chooses. A block
// and a shot share one cool-down. Put it
// after PlatformerCharacter2D on the object, so each step's ground test comes before Move.
class Platformer2DUserControl : public Component {
 public:
  static constexpr std::string_view kTypeName = "Platformer2DUserControl";
  static constexpr float kBlockCost = 0.6f;
  static constexpr float kShotCost = 0.2f;

  Ref<PlatformerCharacter2D> m_Character;
  bool m_Jump = false;
  bool spell = true;
  Cooldown shootTime;
  ObjectRef bulletSpawn;
  float shotInterval = 0.5f;
  TemplateRef bulletPrefabI2, bulletPrefabI3, bulletPrefabI4;
  TemplateRef bulletPrefabR2, bulletPrefabR3, bulletPrefabR4;
  TemplateRef bulletPrefabI;  // current left-going shot
  TemplateRef bulletPrefabR;  // current right-going shot
  TemplateRef bulletBlock;
  Ref<ControlGeneralJuego> varCharacter;
  Ref<MagicObjectsSystem> MOSys;  // the magic level, on "MagicObjectSystem"
  int Hair_states = 0;            // 1 while a cast input is held

  static void describe(FieldList<Platformer2DUserControl>& f);

  void created() override;
  void every_frame() override;
  void physics_step() override;

  // The horizontal and vertical input after the arrow-key overrides.
  float horizontal() const;
  float vertical() const;

 private:
  void cast_block();
  void cast_shot();
  // Pays `cost` from the spell bar and copies `what` at the spawn marker, if the shared
  // cool-down is over and the bar is not refilling.
  bool cast(const TemplateRef& what, float cost);
};

}  // namespace torvund
