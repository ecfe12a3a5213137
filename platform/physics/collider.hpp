#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/shape_builder.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

class b2Body;
class b2Fixture;
class b2Shape;

namespace torvund {

class Body;

// What every collider shape shares. A collider belongs to the nearest Body on its own object
// or an ancestor; with none, it goes on a static body at its object, shared by the object's
// body-less colliders. Its shapes are
// built in that body's frame from the collider object's placement relative to the body
// object, scale and mirroring included, and rebuilt when that placement changes. Its layer is
// its object's layer (read before each step; the layer matrix decides which pairs collide).
//
// Leaving the world: a collider whose object is deactivated or removed loses its fixtures at
// once; one whose enabled flag is cleared loses them at the start of the next physics step.
// Either way each pair it touched gets its end at the next dispatch. A shape that cannot be
// built (zero size, NaN, collinear points, ...) is refused with one warning: the collider then
// has no fixture and never touches anything.
//
// Fields set directly after creation take effect with rebuild(); the setters rebuild at once.
// Content names of the fields every collider has: trigger, friction, bounciness, density,
// offset (and the component's own enabled flag).
class alignas(64) Collider : public Component {
  // What the poll before every step reads, in the cache line the component begins in.
  std::uint64_t serial_ = 0;
  int layer_ = 0;
  bool registered_ = false;
  bool attached_ = false;      // a body was chosen (the shape may still have been refused)
  bool built_enabled_ = true;  // enabled() as last applied

 public:
  bool trigger = false;  // a sensor: trigger moments instead of contacts, no response
  float friction = 0.4f;
  float bounciness = 0.0f;  // Box2D restitution
  float density = 1.0f;     // per square unit; drives the body's mass when its mass <= 0
  Vec2 offset{};            // in the collider object's own units

  ~Collider() override;

  bool is_trigger() const { return trigger; }
  // The Body it belongs to; null when it is on its object's static body.
  Body* body() const { return body_; }
  // The object whose placement its body follows: the Body's object or its own.
  SceneObject* body_object() const;
  bool has_shape() const { return !fixtures_.empty(); }
  // Why the last build made no shape; nullptr when it did.
  const char* problem() const { return problem_; }
  int layer() const { return layer_; }
  ColliderId id() const { return id_; }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  void set_trigger(bool on);
  void set_friction(float f);
  void set_bounciness(float b);
  void set_density(float d);
  void set_offset(Vec2 o);
  // Applies field changes. Pairs that still touch with the new shape continue without an end.
  void rebuild();

  void created() override;
  void removed() override;
  void activated() override;
  void deactivated() override;

  // The components whose class has a physics moment, on this object and on its body's
  // object, and which moments any of them has (bits of PhysicsMoment). Kept until a
  // component is attached anywhere or the collider changes bodies: the stays of a step visit
  // thousands of pairs and should not touch anything else, nor measure a contact nobody hears.
  struct Listeners {
    const SceneObject* body_object = nullptr;
    std::uint64_t attachments = 0;  // SceneObject::attachments() when made; 0: to be made
    std::vector<Component*> own;
    std::vector<Component*> body;
    unsigned own_moments = 0;
    unsigned body_moments = 0;
    unsigned moments() const { return own_moments | body_moments; }
  };
  const Listeners& listeners() {
    return listeners_.attachments == SceneObject::attachments() ? listeners_ : refresh_listeners();
  }
  // Bumped whenever any collider changes bodies: with SceneObject::attachments(), what a copy
  // of Listeners::moments() kept elsewhere (a pair's) compares to see that it still holds.
  static std::uint64_t body_changes() { return body_changes_; }

 protected:
  // Receives the shapes a collider makes, already in its body's frame.
  class ShapeSink {
   public:
    virtual void add(const b2Shape& shape) = 0;

   protected:
    ~ShapeSink() = default;
  };
  // Builds the shapes in `frame` (collider units to body frame); returns why not if it
  // cannot. Must not hand anything to Box2D that it asserts on (see shape_builder.hpp).
  virtual const char* build(const Frame2& frame, ShapeSink& sink) = 0;
  // The reason for a point list still empty: code adds the collider, then sets its points,
  // so this one is not worth a warning.
  // (One object for the whole program: compared by address.)
  static const char* const kNoPoints;

  template <class C>
  static void describe_common(FieldList<C>& f) {
    f.template add<bool>("trigger", &C::trigger)
        .template add<float>("friction", &C::friction)
        .template add<float>("bounciness", &C::bounciness)
        .template add<float>("density", &C::density)
        .template add<Vec2>("offset", &C::offset);
  }

 private:
  friend class PhysicsWorld;
  friend class Body;
  class FixtureMaker;

  Body* find_body() const;
  // Picks the body and builds the fixtures; keep_contacts holds pairs that may resume.
  void attach(bool keep_contacts);
  void detach(bool keep_contacts, bool keep_own_body);
  void destroy_own_body();
  // The world's poll before each step: enabled flag, layer, placement.
  void sync_before_step();
  void warn(const char* why);
  const Listeners& refresh_listeners();

  ColliderId id_{};
  Body* body_ = nullptr;
  b2Body* own_body_ = nullptr;
  b2Body* target_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  Frame2 frame_{};
  std::uint32_t query_stamp_ = 0;
  std::size_t world_index_ = 0;
  const char* problem_ = nullptr;
  const char* warned_ = nullptr;
  Listeners listeners_;
  static inline std::uint64_t body_changes_ = 0;
};

// The physics moments a component's class has (bits of PhysicsMoment): none for the
// engine's physics classes (bodies, colliders, emitters).
inline unsigned physics_moments(const Component& c) { return c.type().physics_moments; }

// The collider behind a Box2D fixture.
Collider* collider_of(const b2Fixture* fixture);

}  // namespace torvund
