/*
 * Draws a speed once, then rewrites the vertical velocity every frame, so gravity cannot build up
 * in it.
 */
#include "bullets/shoot_boss_up.hpp"

#include "platform/physics/body.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void ShootBossUp::describe(FieldList<ShootBossUp>& f) { f.add("speed", &ShootBossUp::speed); }

// The upper bound is exclusive, hence the + 1. A speed set in content is overwritten here.
void ShootBossUp::first_frame() { speed = static_cast<float>(engine().random().range_int(kSlowest, kFastest + 1)); }

void ShootBossUp::every_frame() {
  Body* body = object().get<Body>();
  if (body == nullptr) return;
  body->set_velocity({body->velocity().x, object().up().y * speed});
}

}  // namespace torvund
