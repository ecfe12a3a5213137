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
  // The fields as content and the dump see them, for this class and the second hero's.
  template <class C>
  static void describe_fields(FieldList<C>& f);

  void created() override;
  void every_frame() override;
  void physics_step() override;

  // The horizontal and vertical input after the arrow-key overrides.
  virtual float horizontal() const;
  virtual float vertical() const;

 protected:
  // What this hero's player presses: the first player's named inputs here, the second
  // player's in Platformer2DUserControl2.
  virtual bool jump_pressed() const;
  virtual bool shot_held() const;
  virtual bool block_held() const;
  // The steps of every frame: the jump latch, then the shots the magic level chooses.
  void sample_jump();
  void choose_shots();

 private:
  void cast_block();
  void cast_shot();
  // Pays `cost` from the spell bar and copies `what` at the spawn marker, if the shared
  // cool-down is over and the bar is not refilling.
  bool cast(const TemplateRef& what, float cost);
};

template <class C>
void Platformer2DUserControl::describe_fields(FieldList<C>& f) {
  f.add("m_Character", &Platformer2DUserControl::m_Character)
      .add("m_Jump", &Platformer2DUserControl::m_Jump)
      .add("spell", &Platformer2DUserControl::spell)
      .add("shootTime", &Platformer2DUserControl::shootTime)
      .add("bulletSpawn", &Platformer2DUserControl::bulletSpawn)
      .add("shotInterval", &Platformer2DUserControl::shotInterval)
      .add("bulletPrefabI2", &Platformer2DUserControl::bulletPrefabI2)
      .add("bulletPrefabI3", &Platformer2DUserControl::bulletPrefabI3)
      .add("bulletPrefabI4", &Platformer2DUserControl::bulletPrefabI4)
      .add("bulletPrefabR2", &Platformer2DUserControl::bulletPrefabR2)
      .add("bulletPrefabR3", &Platformer2DUserControl::bulletPrefabR3)
      .add("bulletPrefabR4", &Platformer2DUserControl::bulletPrefabR4)
      .add("bulletPrefabI", &Platformer2DUserControl::bulletPrefabI)
      .add("bulletPrefabR", &Platformer2DUserControl::bulletPrefabR)
      .add("bulletBlock", &Platformer2DUserControl::bulletBlock)
      .add("varCharacter", &Platformer2DUserControl::varCharacter)
      .add("MOSys", &Platformer2DUserControl::MOSys)
      .add("Hair_states", &Platformer2DUserControl::Hair_states);
}

}  // namespace torvund
