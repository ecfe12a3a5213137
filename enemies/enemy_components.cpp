#include "enemies/enemy_components.hpp"

#include "enemies/destroy_object.hpp"
#include "enemies/detect_enemy_shoot.hpp"
#include "enemies/enemy_movement_1.hpp"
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
  registry.add<DetectEnemyShoot>();
  registry.add<ShootToPlayer>();
  registry.add<SoundInShoot>();
  registry.add<ExplosionImpact>();
  registry.add<ExplotionTime>();
  registry.add<DestroyObject>();
  // The character who speaks
  registry.add<NPCMovement>();
}

}  // namespace torvund
