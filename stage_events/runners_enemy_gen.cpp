/*
 * Measures the distance to the hero every frame and uses i both as the group's copy counter and as
 * the mark that the group is out.
 */
#include "stage_events/runners_enemy_gen.hpp"

#include "platform/runtime/engine.hpp"
#include "stage_events/generator_kit.hpp"

namespace torvund {

void RunnersEnemyGen::describe(FieldList<RunnersEnemyGen>& f) {
  f.add("player", &RunnersEnemyGen::player)
      .add("enemyType", &RunnersEnemyGen::enemyType)
      .add("cantidad", &RunnersEnemyGen::cantidad)
      .add("i", &RunnersEnemyGen::i)
      .add("m_distance", &RunnersEnemyGen::m_distance);
}

void RunnersEnemyGen::every_frame() {
  SceneObject* hero = player.get();
  if (hero == nullptr) return;
  m_distance = planar_distance(hero->position(), object().position());
  if (m_distance <= kNear) {
    i = 0;
    return;
  }
  // With cantidad 3, i runs from 0 to 3 in one frame and stays there, so later far frames add
  // nothing until i is reset.
  while (static_cast<float>(i) < cantidad) {
    copy_here(engine(), enemyType, object());
    ++i;
  }
}

}  // namespace torvund
