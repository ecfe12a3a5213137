/*
 * Moves an emitter's particles through one physics step, then makes new ones. The world calls
 * simulate() on registered, live emitters after the Box2D step and the contact dispatch. emit(),
 * created() and activated() only leave a request, which the next simulate() adds to what the rate
 * owes and hands to spawn(). Hits go back to the caller as collider ids, so no handler runs while
 * particles move.
 */
#include "platform/physics/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/shape_builder.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// Far more than anything drawn; keeps a typo in content from eating the memory.
constexpr int kParticleCap = 100000;

}  // namespace

void ParticleEmitter::describe(FieldList<ParticleEmitter>& f) {
  f.add("rate", &ParticleEmitter::rate)
      .add("burst", &ParticleEmitter::burst)
      .add("lifetime", &ParticleEmitter::lifetime)
      .add("speed", &ParticleEmitter::speed)
      .add("spreadAngle", &ParticleEmitter::spread)
      .add("gravityScale", &ParticleEmitter::gravity_scale)
      .add("collidesWith", &ParticleEmitter::collides_with)
      .add("maxParticles", &ParticleEmitter::max_particles)
      .add("direction", &ParticleEmitter::direction)
      .add("emitting", &ParticleEmitter::emitting);
}

ParticleEmitter::~ParticleEmitter() {
  if (registered_) engine().physics().remove_emitter(*this);
}

void ParticleEmitter::emit(int count) {
  if (count > 0) pending_ = std::min(kParticleCap, pending_ + count);
}

void ParticleEmitter::created() {
  if (registered_) return;
  engine().physics().add_emitter(*this);
  registered_ = true;
  burst_due_ = true;
}

void ParticleEmitter::removed() {
  if (registered_) engine().physics().remove_emitter(*this);
  registered_ = false;
  particles_.clear();
}

// A flag rather than a count, so created() and activated() before the same step still give one
// burst.
void ParticleEmitter::activated() { burst_due_ = true; }

void ParticleEmitter::simulate(float dt, PhysicsWorld& physics, Vec2 gravity, std::vector<ColliderId>& hits) {
  // A particle is a point: triggers are not in its way, and one born inside a wall leaves it.
  const QuerySettings settings{false, false};
  const Vec2 pull = gravity * ((std::isfinite(gravity_scale) ? gravity_scale : 0.0f) * dt);
  std::size_t kept = 0;
  // Survivors are packed to the front in order: p is a copy and kept never passes the read
  // position, so no unread particle is overwritten.
  for (Particle p : particles_) {
    p.age += dt;
    // Written so that a NaN lifetime ends the particle too.
    if (!(p.age < lifetime)) continue;
    p.velocity += pull;
    const Vec2 next = p.position + p.velocity * dt;
    if (collides_with.bits != 0) {
      if (const auto hit = physics.line_cast(p.position, next, collides_with, settings)) {
        hits.push_back(hit->collider->id());
        continue;
      }
    }
    p.position = next;
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  int count = pending_;
  pending_ = 0;
  if (burst_due_) {
    count += std::max(0, burst);
    burst_due_ = false;
  }
  if (emitting && rate > 0.0f && std::isfinite(rate)) {
    // With rate 10 and dt 0.25 a step owes 2.5: the first makes 2 and carries 0.5, the second
    // makes 3.
    carry_ += rate * dt;
    const float whole = std::floor(carry_);
    carry_ -= whole;
    // Capped while still a float, since converting one too large for int is undefined.
    count += static_cast<int>(std::min(whole, static_cast<float>(kParticleCap)));
  }
  spawn(count);
}

void ParticleEmitter::spawn(int count) {
  const auto cap = static_cast<std::size_t>(std::clamp(max_particles, 0, kParticleCap));
  // What exceeds the cap is dropped, not owed to a later step: simulate() has already cleared the
  // request.
  if (count <= 0 || particles_.size() >= cap || !(lifetime > 0.0f)) return;
  const Affine& m = object().world_matrix();
  const Vec2 origin = m.t.xy();
  Vec2 dir = m.apply_vector(Vec3(direction)).xy().normalized();
  if (dir.x == 0.0f && dir.y == 0.0f) dir = {1.0f, 0.0f};
  const float s = std::isfinite(speed) ? speed : 0.0f;
  const float half = std::isfinite(spread) ? std::clamp(spread, 0.0f, 360.0f) * 0.5f : 0.0f;
  Random& random = engine().random();
  for (int i = 0; i < count && particles_.size() < cap; ++i) {
    // A spread of 30 turns by -15 to 15 degrees; zero spread draws no random number.
    const float turn = half > 0.0f ? random.range_float(-half, half) : 0.0f;
    particles_.push_back({origin, rotate(dir, turn * kDegToRad) * s, 0.0f});
  }
}

}  // namespace torvund
