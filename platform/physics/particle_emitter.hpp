#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

class PhysicsWorld;

// Point particles moved in the physics step. Each step a particle's segment from its old to
// its new position is cast against colliders on `collides_with` (triggers are ignored, and a
// particle born inside a collider passes out of it); on a hit it dies and every component of
// the hit collider's object (and of its body's object, if different) gets
// particle_hit(emitter object).
//
// Particles start at the emitter's world position, moving along `direction` (in the object's
// own axes, so a mirrored emitter shoots the other way) turned by a random angle within
// +-spread/2, at `speed`. `rate` per second are made while `emitting`; `burst` more at the
// first step after the emitter is created or re-activated. Randomness comes from the engine's
// seeded generator, so a seed replays the same particles. An inactive or disabled emitter
// freezes its particles; they go with the emitter's object.
class ParticleEmitter : public Component {
 public:
  static constexpr std::string_view kTypeName = "ParticleEmitter";

  struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float age = 0.0f;
  };

  // Fields, with their content names.
  float rate = 10.0f;                          // "rate", per second
  int burst = 0;                               // "burst"
  float lifetime = 1.0f;                       // "lifetime", seconds
  float speed = 5.0f;                          // "speed"
  float spread = 30.0f;                        // "spreadAngle", degrees, the whole cone
  float gravity_scale = 1.0f;                  // "gravityScale"
  LayerMask collides_with = LayerMask::all();  // "collidesWith"
  int max_particles = 256;                     // "maxParticles"
  Vec2 direction{1.0f, 0.0f};                  // "direction", in the object's own axes
  bool emitting = true;                        // "emitting"

  static void describe(FieldList<ParticleEmitter>& f);

  ~ParticleEmitter() override;

  const std::vector<Particle>& particles() const { return particles_; }
  // Adds `count` particles at the next step (within max_particles).
  void emit(int count);
  void clear() { particles_.clear(); }

  void created() override;
  void removed() override;
  void activated() override;

 private:
  friend class PhysicsWorld;

  void simulate(float dt, PhysicsWorld& physics, Vec2 gravity, std::vector<ColliderId>& hits);
  void spawn(int count);

  std::vector<Particle> particles_;
  float carry_ = 0.0f;  // fraction of a particle owed by the rate
  int pending_ = 0;     // burst and emit() particles for the next step
  bool burst_due_ = true;
  bool registered_ = false;
  std::size_t world_index_ = 0;
};

}  // namespace torvund
