/*
 * Carries out the ways an enemy can end here: a rewarded death, a removal when the game-over menu
 * opens and a removal after a fall. death_due is the gate before handle_death, which pays on every
 * call it gets; the two removals test their own condition and return whether they acted, so a
 * caller can stop there.
 */
#include "enemies/enemy_death.hpp"

#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

bool death_due(int life, int& veces) {
  if (life > 0 || veces != 1) return false;
  veces = 0;
  return true;
}

void handle_death(SceneObject& enemy, const DeathRewards& rewards) {
  Engine& engine = enemy.engine();
  if (rewards.sound != nullptr) play_once(rewards.fx, *rewards.sound);
  pay_points(rewards.score, rewards.points);
  const Vec3 at = enemy.position();
  const Quat turned = enemy.rotation();
  for (const TemplateRef& t : rewards.leaves) engine.instantiate(t, at, turned);
  if (rewards.counts_kill) count_kill(engine);
  // The enemy's steps still run during kDyingTime; the `veces` that death_due cleared keeps them
  // from paying a second time.
  engine.remove(&enemy, kDyingTime);
}

bool game_over_shown(const Engine& engine) { return exists(engine, known::kGameOverMenu); }

bool remove_at_game_over(SceneObject& enemy, const TemplateRef& smoke) {
  Engine& engine = enemy.engine();
  if (!game_over_shown(engine)) return false;
  engine.instantiate(smoke, enemy.position(), enemy.rotation());
  engine.remove(&enemy);
  return true;
}

bool remove_when_fallen(SceneObject& enemy, const Body* body) {
  // At exactly -30 the enemy goes, at -29.9 it stays, and without a body it is left alone.
  if (body == nullptr || body->velocity().y > kFallenSpeed) return false;
  enemy.engine().remove(&enemy);
  return true;
}

}  // namespace torvund
