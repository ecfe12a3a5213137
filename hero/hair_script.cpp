/*
 * Mirrors the walking hero's state onto the hair's animator. The first frame reads the gender
 * setting and keeps references to the animator and to two of the hero's components; each frame
 * then copies one state number from each component and turns the numbers into animator flags.
 */
#include "hero/hair_script.hpp"

#include "game_kit/well_known.hpp"
#include "game_state/game_settings.hpp"
#include "hero/platformer_2d_user_control.hpp"
#include "hero/platformer_character_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void HairScript::describe(FieldList<HairScript>& f) {
  f.add("PlayerGender", &HairScript::PlayerGender)
      .add("Hair_an", &HairScript::Hair_an)
      .add("Hair_states", &HairScript::Hair_states)
      .add("Hair_states2", &HairScript::Hair_states2)
      .add("Hs1", &HairScript::Hs1)
      .add("Hs2", &HairScript::Hs2);
}

void HairScript::first_frame() {
  // Read only here, so a later change of the setting does not reach hair that already exists.
  PlayerGender = read_setting(engine(), kGenderSetting);
  Hair_an = object().get<Animator>();
  if (SceneObject* hero = find(engine(), known::kFirstHero)) {
    Hair_states = hero->get<Platformer2DUserControl>();
    Hair_states2 = hero->get<PlatformerCharacter2D>();
  }
  // Other values leave the sprite as content set it.
  if (SpriteRenderer* sprite = object().get<SpriteRenderer>()) {
    if (PlayerGender == 1) sprite->set_enabled(true);
    if (PlayerGender == 0) sprite->set_enabled(false);
  }
}

void HairScript::every_frame() {
  // If a source component is gone, its last number stays and goes on driving the animator.
  if (const Platformer2DUserControl* input = Hair_states.get()) Hs1 = input->Hair_states;
  if (const PlatformerCharacter2D* hero = Hair_states2.get()) Hs2 = hero->Hair_states2;
  if (Animator* a = Hair_an.get()) {
    a->set_bool("Attack", Hs1 == 1);
    // Crouching (3) and death (2) share one number, so they exclude each other; "Attack" has its
    // own source and can be true beside either.
    a->set_bool("Agacharse", Hs2 == 3);
    a->set_bool("Death", Hs2 == 2);
  }
}

}  // namespace torvund
