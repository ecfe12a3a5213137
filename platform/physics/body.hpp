#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <box2d/b2_math.h>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

class b2Body;

namespace torvund {

class Collider;

enum class BodyType { dynamic = 0, kinematic = 1, static_body = 2 };

// Content gives a body type as 0, 1, 2 or as "dynamic", "kinematic", "static".
template <>
struct FieldTraits<BodyType> : ValueFieldTraits<BodyType> {
  static constexpr const char* name = "body type";
  static BodyType parse(const Json& j, PrepareContext& ctx);
  static Json dump(BodyType v);
};

// A simulated body: the object's x, y and angle follow Box2D. Colliders on this object and
// on descendants (up to the next Body below) are its shapes.
//
// The fields are what the body starts with; after creation change it through the setters
// (they reach Box2D at once). The object's angle is taken from its world up axis, so a turn
// of 180 about y keeps the angle and mirrors the shapes.
//
// Moving the object by code (or moving an ancestor) teleports the body at the next step and
// keeps its velocity; a body that is a child of a moving object is carried along.
//
// Frozen x or y: Box2D has no per-axis lock. Before each step the frozen velocity component
// is zeroed; after it the component is zeroed again and the frozen coordinate is put back
// where it was. Contacts are still solved as if the axis were free, so a body frozen in x
// that lands on a slope stays put in x instead of sliding. Frozen rotation is Box2D's own
// fixed rotation.
//
// A Body ignores its own enabled flag; it leaves the simulation when its object is
// deactivated (contacts end) or removed.
class alignas(64) Body : public Component {
 public:
  static constexpr std::string_view kTypeName = "Body";

  // Bits for set_constraints and friends.
  enum Constraint : unsigned {
    freeze_none = 0,
    freeze_position_x = 1u,
    freeze_position_y = 2u,
    freeze_rotation = 4u,
    freeze_position = 3u,
    freeze_all = 7u,
  };

  // --- fields, with their content names ------------------------------------------------------
  BodyType body_type = BodyType::dynamic;  // "bodyType" ("type" names the class in content)
  float mass = 1.0f;                       // "mass"; <= 0: from the colliders' densities (1 if none)
  float gravity_scale = 1.0f;              // "gravityScale"
  float linear_damping = 0.0f;             // "linearDamping"
  float angular_damping = 0.05f;           // "angularDamping"
  bool freeze_x = false;                   // "freezePositionX"
  bool freeze_y = false;                   // "freezePositionY"
  bool freeze_angle = false;               // "freezeRotation"
  bool bullet = false;                     // "bullet": continuous collision against moving bodies
  // "canSleep": a resting body stops being simulated until something wakes it. A body that
  // must keep feeling the triggers it rests in (the hero in thorns) turns this off.
  bool can_sleep = true;
  Vec2 initial_velocity{};                // "initialVelocity"
  float initial_angular_velocity = 0.0f;  // "initialAngularVelocity", degrees per second

  static void describe(FieldList<Body>& f);

  Body() = default;
  ~Body() override;

  // --- state ---------------------------------------------------------------------------------
  Vec2 velocity() const;
  void set_velocity(Vec2 v);
  float angular_velocity() const;  // degrees per second, counter-clockwise
  void set_angular_velocity(float degrees_per_second);
  // Forces act during the next physics step only (Box2D clears them after every step):
  // apply them every step for a steady push.
  void add_force(Vec2 force);
  void add_force_at(Vec2 force, Vec2 world_point);
  void add_torque(float torque);
  void add_impulse(Vec2 impulse);
  void add_impulse_at(Vec2 impulse, Vec2 world_point);
  // Box2D's mass: 0 for kinematic and static bodies.
  float current_mass() const;
  // > 0 sets it; <= 0 goes back to the colliders' densities.
  void set_mass(float m);
  // Keeps the contacts that still touch (no end and new begin for them).
  void set_type(BodyType t);
  void set_gravity_scale(float s);
  void set_damping(float linear, float angular);
  void set_bullet(bool on);
  void set_can_sleep(bool on);
  unsigned constraints() const;
  void set_constraints(unsigned bits);
  void add_constraints(unsigned bits) { set_constraints(constraints() | bits); }
  void clear_constraints(unsigned bits) { set_constraints(constraints() & ~bits); }
  bool is_awake() const;
  void wake();
  void sleep();
  // The simulated pose (the object's follows it after every step).
  Vec2 position() const;
  float angle() const;  // degrees
  // Where the last step that moved the body took it from, after any teleport before it, to
  // where it left it (angles in radians): drawing blends the two so motion does not judder
  // between steps. Only meaningful for PhysicsWorld::moved_bodies().
  Vec2 step_from() const { return {from_position_.x, from_position_.y}; }
  float step_from_angle() const { return from_angle_; }
  Vec2 step_to() const { return {last_position_.x, last_position_.y}; }
  float step_to_angle() const { return last_angle_; }

  const std::vector<Collider*>& colliders() const { return colliders_; }
  b2Body* native() const { return body_; }

  void created() override;
  void removed() override;
  void activated() override;
  void deactivated() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  void destroy();
  void apply_mass();
  void attach(Collider& c);
  void detach(Collider& c);
  // Called by the world around each Box2D step; true when an axis is frozen this step.
  bool sync_before_step();
  void restore_frozen();
  void write_back();
  bool frozen_axis() const { return freeze_x || freeze_y; }

  // What the poll and the write-back of every step read and write, together.
  b2Body* body_ = nullptr;
  std::uint64_t serial_ = 0;  // the object's placement serial when physics last matched it
  b2Vec2 last_position_{0.0f, 0.0f};
  float last_angle_ = 0.0f;  // radians, as Box2D has it
  b2Vec2 from_position_{0.0f, 0.0f};
  float from_angle_ = 0.0f;
  b2Vec2 frozen_at_{0.0f, 0.0f};
  std::vector<Collider*> colliders_;
  std::size_t world_index_ = 0;
};

}  // namespace torvund
