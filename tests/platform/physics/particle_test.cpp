/*
 * Fires a three-particle burst at a wall and checks who hears the hits, which layers and
 * directions can produce them, and what becomes of the particles when the emitter is removed or
 * the random seed repeats. Most tests build a Range, step it in 0.02 s steps, then compare the
 * emitter's live particles with what the recorder on the target logged.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.hpp"

namespace torvund::testing {
namespace {

struct Range : PhysicsFixture {
  SceneObject& gun = make("Gun");
  ParticleEmitter& emitter = gun.add<ParticleEmitter>();
  // Centre 3 minus half the width of 1 puts the near face at x = 2.5. Layer 4 is the bit that the
  // mask cases below select or leave out.
  SceneObject& target = wall("Target", {3.0f, 0.0f}, {1.0f, 4.0f}, 4);
  PhysicsRecorder& heard = record(target);

  Range() {
    emitter.rate = 0.0f;
    emitter.burst = 3;
    emitter.speed = 10.0f;
    emitter.spread = 0.0f;
    emitter.gravity_scale = 0.0f;
    emitter.lifetime = 2.0f;
  }
};

TEST(PhysicsParticles, HitReachesTheHitObjectWithTheEmitter) {
  Range r;
  r.step();
  EXPECT_EQ(r.emitter.particles().size(), 3u);
  r.step(20);  // 2.5 units at 10 per second: about 13 steps
  EXPECT_EQ(r.heard.count("particle_hit"), 3);
  EXPECT_EQ(r.heard.first("particle_hit")->other, &r.gun);
  EXPECT_TRUE(r.emitter.particles().empty());
}

TEST(PhysicsParticles, MaskAndMirrorDecideWhatIsHit) {
  struct Case {
    const char* name = nullptr;
    LayerMask mask;
    float gun_scale_x = 1.0f;
    int hits = 0;
  };
  for (const Case& c : {Case{"OnMask", LayerMask{1u << 4}, 1.0f, 3}, Case{"OffMask", LayerMask{1u << 2}, 1.0f, 0},
                        Case{"MirroredShootsAway", LayerMask::all(), -1.0f, 0}}) {
    Range r;
    r.emitter.collides_with = c.mask;
    r.gun.set_local_scale({c.gun_scale_x, 1.0f, 1.0f});
    r.step(60);
    EXPECT_EQ(r.heard.count("particle_hit"), c.hits) << c.name;
    // Missed particles fly on until their lifetime is up (2 s = 100 steps).
    EXPECT_EQ(r.emitter.particles().size(), c.hits == 0 ? 3u : 0u) << c.name;
    r.step(50);
    EXPECT_TRUE(r.emitter.particles().empty()) << c.name;
  }
}

TEST(PhysicsParticles, RemovingTheEmitterTakesItsParticles) {
  Range r;
  r.step(3);
  ASSERT_EQ(r.emitter.particles().size(), 3u);
  // After 3 steps the particles have flown about 0.6 of the 2.5 units, so none has hit yet; the 30
  // steps that follow would be enough to reach the wall.
  r.engine().remove(&r.gun);
  r.step(30);
  EXPECT_EQ(r.heard.count("particle_hit"), 0);
}

TEST(PhysicsParticles, SameSeedSameSpray) {
  // Each call builds a fresh fixture and reseeds before the emitter exists, so equal seeds start
  // from equal state.
  auto spray = [](std::uint64_t seed) {
    PhysicsFixture f;
    f.engine().random().reseed(seed);
    auto& e = f.make("Fountain").add<ParticleEmitter>();
    e.rate = 50.0f;
    e.spread = 90.0f;
    f.step(10);
    std::vector<float> xs;
    for (const auto& p : e.particles()) xs.push_back(p.position.x);
    return xs;
  };
  const auto a = spray(7);
  EXPECT_EQ(a.size(), 10u);  // 50 per second over 0.2 s
  EXPECT_EQ(a, spray(7));
  EXPECT_NE(a, spray(8));
}

}  // namespace
}  // namespace torvund::testing
