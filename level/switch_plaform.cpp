/*
 * Mirrors one flag of the general controller onto this platform's sprite and collider. The
 * controller is looked up once and the flag is polled every frame, so the platform follows it both
 * ways, opening and closing.
 */
#include "level/switch_plaform.hpp"

#include "game_kit/well_known.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void SwitchPlaform::describe(FieldList<SwitchPlaform>& f) {
  f.add("H_object", &SwitchPlaform::H_object)
      .add("Ctrl", &SwitchPlaform::Ctrl)
      .add("ScriptGeneral", &SwitchPlaform::ScriptGeneral);
}

void SwitchPlaform::first_frame() {
  Ctrl = find_object(engine(), known::kControl);
  SceneObject* control = Ctrl.get();
  ScriptGeneral = control != nullptr ? control->get<ControlGeneralJuego>() : nullptr;
}

void SwitchPlaform::every_frame() {
  const ControlGeneralJuego* control = ScriptGeneral.get();
  // With no controller the sprite and collider keep the state they were given by the scene.
  if (control == nullptr) return;
  H_object = control->publicsecretFloor;
  if (auto* sprite = object().get<SpriteRenderer>()) sprite->set_enabled(H_object);
  if (auto* box = object().get<BoxCollider>()) box->set_enabled(H_object);
}

}  // namespace torvund
