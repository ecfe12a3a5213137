/*
 * Sinks a platform while a flag is set: contact_stay decides the flag, every_frame acts on it, and
 * HeroCarrier does the carrying.
 */
#include "level/plataform_falling.hpp"

#include "game_kit/sound.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void PlataformFalling::describe(FieldList<PlataformFalling>& f) {
  describe_carrier(f);
  f.add("FallingActivate", &PlataformFalling::FallingActivate)
      .add("selector", &PlataformFalling::selector)
      .add("movement", &PlataformFalling::movement)
      .add("s_RockFall", &PlataformFalling::s_RockFall)
      .add("FXRockFall", &PlataformFalling::FXRockFall);
}

void PlataformFalling::created() { find_player(); }

void PlataformFalling::every_frame() {
  if (!selector) return;
  movement = {0.0f, -kSinkPerFrame};
  SceneObject& o = object();
  // The step follows the platform's rotation, so one turned by 180 degrees rises.
  o.translate(o.rotation().rotate(Vec3{movement.x, movement.y, 0.0f}));
}

void PlataformFalling::contact_begin(const Contact& contact) {
  if (FallingActivate) play_once(FXRockFall, s_RockFall);
  // This override replaces the base handler, so without this call the hero would not be attached.
  HeroCarrier::contact_begin(contact);
}

void PlataformFalling::contact_stay(const Contact& contact) { selector = is_player(contact.other) && FallingActivate; }

}  // namespace torvund
