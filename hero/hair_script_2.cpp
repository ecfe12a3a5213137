/*
 * Sets the visibility of the rider's hair once, from the gender setting, and then passes the
 * rider's state number to the animator each frame. A single number drives both flags, so "life"
 * and "Death" are never true together.
 */
#include "hero/hair_script_2.hpp"

#include "game_kit/well_known.hpp"
#include "game_state/game_settings.hpp"
#include "hero/moto_player.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void HairScript2::describe(FieldList<HairScript2>& f) {
  f.add("PlayerGender", &HairScript2::PlayerGender)
      .add("Hair_an", &HairScript2::Hair_an)
      .add("Hair_states", &HairScript2::Hair_states)
      .add("Hs1", &HairScript2::Hs1);
}

void HairScript2::first_frame() {
  PlayerGender = read_setting(engine(), kGenderSetting);
  Hair_an = object().get<Animator>();
  if (SceneObject* rider = find(engine(), known::kRider)) Hair_states = rider->get<MotoPlayer>();
  if (SpriteRenderer* sprite = object().get<SpriteRenderer>()) {
    if (PlayerGender == 1) sprite->set_enabled(true);
    if (PlayerGender == 0) sprite->set_enabled(false);
  }
}

void HairScript2::every_frame() {
  // MotoPlayer sets this number to 0 or 2 in its own frame step; without a rider the last copy
  // stays in use.
  if (const MotoPlayer* rider = Hair_states.get()) Hs1 = rider->Hair_states;
  if (Animator* a = Hair_an.get()) {
    a->set_bool("life", Hs1 == 0);
    a->set_bool("Death", Hs1 == 2);
  }
}

}  // namespace torvund
