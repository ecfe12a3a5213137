/*
 * Feeds the second player's input into the inherited control code by overriding its small input
 * queries, while the base class still moves, jumps and casts. Each frame latches presses, and the
 * next physics step consumes them. The same frame pass measures the distance to the first hero and
 * sets collider and gravity from it.
 */
#include "hero/platformer_2d_user_control_2.hpp"

#include <cmath>

#include "game_kit/well_known.hpp"
#include "game_state/control_general_juego.hpp"
#include "hero/platformer_character_2d.hpp"
#include "pickups/magic_objects_system.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void Platformer2DUserControl2::describe(FieldList<Platformer2DUserControl2>& f) {
  describe_fields(f);
  f.add("distPlayers", &Platformer2DUserControl2::distPlayers);
}

void Platformer2DUserControl2::every_frame() {
  const InputState& in = engine().input();
  if (in.key_down("KeypadPlus")) keypad_shot_ = true;
  if (in.key_down("KeypadMinus")) keypad_block_ = true;
  sample_jump();
  keep_near_first_hero();
  choose_shots();
}

void Platformer2DUserControl2::physics_step() {
  // The base step asks shot_held and block_held while casting, so the latches are cleared after
  // it. They are cleared even when it returns early for a dead hero, so no old press casts later.
  Platformer2DUserControl::physics_step();
  keypad_shot_ = false;
  keypad_block_ = false;
}

bool Platformer2DUserControl2::jump_pressed() const {
  const InputState& in = engine().input();
  return in.button_down("XboxA2") || in.key_down("Keypad3");
}
bool Platformer2DUserControl2::shot_held() const { return engine().input().button("XboxX2") || keypad_shot_; }
bool Platformer2DUserControl2::block_held() const { return engine().input().button("XboxY2") || keypad_block_; }
float Platformer2DUserControl2::horizontal() const { return engine().input().axis("XboxLeftStickHorizontal2"); }
float Platformer2DUserControl2::vertical() const { return engine().input().axis("XboxLeftStickVertical2"); }

void Platformer2DUserControl2::keep_near_first_hero() {
  const SceneObject* first = find(engine(), known::kFirstHero);
  if (first == nullptr) return;
  const Vec3 a = first->position();
  const Vec3 b = object().position();
  distPlayers = std::hypot(a.x - b.x, a.y - b.y);
  // With the first hero at (0, 0), a hero at (9, 12) is exactly 15 away and stays; one at (12, 16)
  // is 20 away and is moved.
  const bool far = distPlayers > kMaxDistance;
  // Brought to the first hero it passes through whatever lies there, and falls again only
  // once the next frame finds it close.
  if (far) object().set_position({a.x, a.y, 0.0f});
  if (CircleCollider* circle = object().get<CircleCollider>()) circle->set_enabled(!far);
  if (Body* body = object().get<Body>()) body->set_gravity_scale(far ? 0.0f : kGravityScale);
}

}  // namespace torvund
