#include "bullets/bullet_components.hpp"

#include "bullets/bullet_floor.hpp"
#include "bullets/bullet_follow.hpp"
#include "bullets/bullet_movement_uniform.hpp"
#include "bullets/bullets_independent_damage.hpp"
#include "bullets/radial_bullets.hpp"
#include "bullets/shoot_boss_up.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

void register_bullet_components(ComponentRegistry& registry) {
  // How they move
  registry.add<BulletMovementUniform>();
  registry.add<RadialBullets>();
  registry.add<ShootBossUp>();
  registry.add<BulletFollow>();
  // What they do on landing and to the hero
  registry.add<BulletFloor>();
  registry.add<BulletsIndependentDamage>();
}

}  // namespace torvund
