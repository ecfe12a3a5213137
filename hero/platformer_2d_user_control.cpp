#include "hero/platformer_2d_user_control.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/well_known.hpp"
#include "game_state/control_general_juego.hpp"
#include "hero/platformer_character_2d.hpp"
#include "pickups/magic_objects_system.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/ui/bar.hpp"

namespace torvund {

void Platformer2DUserControl::describe(FieldList<Platformer2DUserControl>& f) { describe_fields(f); }

void Platformer2DUserControl::created() {
  varCharacter = find(engine(), known::kControl);
  m_Character = object().get<PlatformerCharacter2D>();
  MOSys = find(engine(), known::kMagicObjects);
}

void Platformer2DUserControl::every_frame() {
  sample_jump();
  choose_shots();
}

void Platformer2DUserControl::sample_jump() {
  // A latched jump waits for the next physics step untouched. While time stands still the
  // press belongs to the panel or menu that stopped it (closing the mage's dialogue with
  // "XboxA" must not make the hero jump as time runs again).
  if (m_Jump || engine().time().time_scale() <= 0.0f) return;
  const bool pressed = jump_pressed();
  m_Jump = pressed;
  PlatformerCharacter2D* hero = m_Character.get();
  if (pressed && hero && hero->m_Grounded) play_once(hero->FXPlayer, hero->s_Salto);
}

bool Platformer2DUserControl::jump_pressed() const { return engine().input().button_down("XboxA"); }
bool Platformer2DUserControl::shot_held() const { return engine().input().button("XboxX"); }
bool Platformer2DUserControl::block_held() const { return engine().input().button("XboxY"); }

void Platformer2DUserControl::choose_shots() {
  if (const MagicObjectsSystem* magic = MOSys.get()) {
    choose_shot_templates(magic->o_Powers, bulletPrefabI, bulletPrefabR, bulletPrefabI2, bulletPrefabR2, bulletPrefabI3,
                          bulletPrefabR3, bulletPrefabI4, bulletPrefabR4);
  }
}

float Platformer2DUserControl::horizontal() const {
  const InputState& in = engine().input();
  float move = in.axis("XboxLeftStickHorizontal");
  if (in.key("RightArrow")) move = 1.0f;
  if (in.key("LeftArrow")) move = -1.0f;
  return move;
}

float Platformer2DUserControl::vertical() const {
  const InputState& in = engine().input();
  float v = in.axis("XboxLeftStickVertical");
  if (in.key("UpArrow")) v = 1.0f;
  if (in.key("DownArrow")) v = -1.0f;
  return v;
}

void Platformer2DUserControl::physics_step() {
  PlatformerCharacter2D* hero = m_Character.get();
  if (!hero || hero->dead()) return;
  hero->Move(horizontal(), spell, m_Jump, vertical());
  m_Jump = false;
  cast_block();
  cast_shot();
}

void Platformer2DUserControl::cast_block() {
  if (!block_held()) {
    Hair_states = 0;
    return;
  }
  if (cast(bulletBlock, kBlockCost)) Hair_states = 1;
}

void Platformer2DUserControl::cast_shot() {
  if (!shot_held()) {
    Hair_states = 0;
    spell = false;
    return;
  }
  Hair_states = 1;
  spell = true;
  const PlatformerCharacter2D* hero = m_Character.get();
  cast(hero && hero->m_FacingRight ? bulletPrefabR : bulletPrefabI, kShotCost);
}

bool Platformer2DUserControl::cast(const TemplateRef& what, float cost) {
  ControlGeneralJuego* control = varCharacter.get();
  const float now = engine().time().time();
  if (!shootTime.ready(now) || (control && control->cargaSpell)) return false;
  // The bar's fill is single precision, as it is shown: five shots from full leave a
  // sliver, so the sixth is the one that empties it.
  if (control) {
    if (Bar* bar = control->BarSpell.get()) bar->set_fill(bar->fill - cost);
  }
  PlatformerCharacter2D* hero = m_Character.get();
  if (hero) play_once(hero->FXPlayer, hero->s_Shoot);
  if (const SceneObject* spawn = bulletSpawn.get()) engine().instantiate(what, spawn->position(), spawn->rotation());
  shootTime.start(now, shotInterval);
  return true;
}

}  // namespace torvund
