#include "bullets/bullet_movement_uniform.hpp"

#include "game_kit/tags.hpp"
#include "platform/physics/body.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void BulletMovementUniform::describe(FieldList<BulletMovementUniform>& f) {
  f.add("speed", &BulletMovementUniform::speed);
}

void BulletMovementUniform::every_frame() {
  Body* body = object().get<Body>();
  if (body == nullptr) return;
  // A mirror (negative x scale) turns the right axis round, as a half turn does.
  body->set_velocity({-(object().right().x * speed), body->velocity().y});
}

void BulletMovementUniform::contact_begin(const Contact& c) {
  if (c.other != nullptr && c.other->compare_tag(tags::kPlayer)) engine().remove(&object());
}

}  // namespace torvund
