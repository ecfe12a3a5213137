/*
 * Adds the enemy, shot and explosion types to the caller's registry, grouped by how the enemies
 * move. Some of them work in pairs across objects, a sensor on a child driving the movement
 * component above it, and they find each other by type at run time, on the first frame, rather
 * than here.
 */
#include "enemies/enemy_components.hpp"

#include "enemies/destroy_object.hpp"
#include "enemies/detect_enemy_shoot.hpp"
#include "enemies/enemy_couter_impact.hpp"
#include "enemies/enemy_movement_1.hpp"
#include "enemies/enemy_movement_2.hpp"
#include "enemies/enemy_movement_4.hpp"
#include "enemies/enemy_movement_4_masactualizado.hpp"
#include "enemies/enemy_movement_7.hpp"
#include "enemies/enemy_movement_9.hpp"
#include "enemies/enemy_movement_just_run.hpp"
#include "enemies/enemy_porsuit.hpp"
#include "enemies/enemy_wake_zone.hpp"
#include "enemies/explosion_impact.hpp"
#include "enemies/explotion_time.hpp"
#include "enemies/npc_movement.hpp"
#include "enemies/shoot_to_player.hpp"
#include "enemies/sound_in_shoot.hpp"
#include "enemies/translate_bullet.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

void register_enemy_components(ComponentRegistry& registry) {
  // Ground enemy, shooting, explosions
  registry.add<EnemyMovement1>();
  registry.add<TranslateBullet>();
  // Drives the EnemyMovement1 on its direct parent and does nothing per frame without one.
  registry.add<DetectEnemyShoot>();
  registry.add<ShootToPlayer>();
  registry.add<SoundInShoot>();
  registry.add<ExplosionImpact>();
  registry.add<ExplotionTime>();
  registry.add<DestroyObject>();
  // Walkers
  registry.add<EnemyMovement2>();
  registry.add<EnemyMovement7>();
  // Jumping enemies
  registry.add<EnemyMovement4>();
  // Drives the EnemyMovement4 on its topmost ancestor, however deep the sensor sits.
  registry.add<EnemyCouterImpact>();
  registry.add<EnemyMovement4_masactualizado>();
  registry.add<EnemyMovement9>();
  // Pursuers
  registry.add<EnemyPorsuit>();
  registry.add<EnemyMovementJustRun>();
  registry.add<EnemyWakeZone>();
  // The character who speaks
  registry.add<NPCMovement>();
}

}  // namespace torvund
