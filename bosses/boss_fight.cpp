/*
 * Helpers for a boss fight: testing the camera lock, closing a won fight and turning the art
 * toward the hero.
 */
#include "bosses/boss_fight.hpp"

#include "game_state/control_ost.hpp"
#include "level/clamp_camera.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

bool arena_locked(const ClampCamera* camera) { return camera != nullptr && !camera->CamHero; }

void open_victory(Component& boss, ControlOST* music, const TemplateRef& panel, SceneObject* canvas) {
  if (music != nullptr) music->PlayVictoryMusic();
  boss.engine().instantiate_under(panel, canvas);
  boss.engine().remove(&boss.object());
}

void face_hero(SceneObject& boss, float hero_x, bool& facing_right) {
  const float x = boss.position().x;
  // With the boss at 2, the hero at 5 and the flag true, the scale flips and the flag turns false.
  if ((x < hero_x && facing_right) || (x > hero_x && !facing_right)) {
    Vec3 s = boss.local_scale();
    s.x = -s.x;
    boss.set_local_scale(s);
    facing_right = !facing_right;
  }
}

}  // namespace torvund
