// Walking flows on every shipped stage: along the stretch a stage is meant to be walked, the
// floor never rises by a small step the hero cannot walk up (a one-tile dip, a tombstone, a
// stair), which would hold him until he jumps. Ramps carry him up; a rise as tall as the hero
// is a ledge, there to be jumped on purpose; a gap is a pit. The floor is read from the
// stage's own physics, as the hero meets it: terrain, ramps and the poison he may wade, on the
// layers that collide with him (the gravestones the walkers turn at are not among them).
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/rampas.hpp"
#include "platform/content/content_library.hpp"
#include "platform/physics/physics_world.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing::level {
namespace {

constexpr float kSample = 0.05f;     // how far apart the floor is read
constexpr float kHeroHeight = 1.2f;  // a rise this tall or taller is a ledge, not a step
constexpr float kMaxLip = 0.06f;     // what the hero's bevelled feet ride over
constexpr float kDeep = 40.0f;

struct Stretch {
  const char* scene;
  float from;  // world x where the walk starts; the floor there is the hero's
  float to;    // and where it ends, on either side
};

void PrintTo(const Stretch& s, std::ostream* os) { *os << s.scene << " " << s.from << ".." << s.to; }

// The floor as the hero meets it: solid terrain of the map, ramps and poison.
bool is_floor(const SceneObject& o) {
  return o.name().starts_with("Terrain (") || o.tag() == "Poison" || o.get<Rampas>() != nullptr;
}

class Floor {
 public:
  explicit Floor(Engine& engine) : physics_(engine.physics()) {
    const int player = engine.content().layer_named("Player");
    mask_.bits = physics_.layers().row(player);
  }

  // The first floor surface straight below (x, from_y); empty over a pit. Starting inside the
  // floor reports that.
  std::optional<RayHit> below(float x, float from_y) const {
    float y = from_y;
    for (int guard = 0; guard < 64; ++guard) {
      const auto hit = physics_.ray_cast({x, y}, {0.0f, -1.0f}, kDeep, mask_, kQuery);
      if (!hit) return std::nullopt;
      if (hit->object != nullptr && is_floor(*hit->object)) return hit;
      y = hit->point.y - 0.01f;  // a platform or a door: look on below it
    }
    return std::nullopt;
  }
  float top(float x, float from_y) const {  // the top of the floor a ray starting inside meets
    for (float y = from_y; y < from_y + kDeep; y += 0.5f) {
      const auto hit = below(x, y);
      if (hit && hit->distance > 0.0f) return hit->point.y;
    }
    return from_y;
  }

 private:
  static constexpr QuerySettings kQuery{false, true};
  const PhysicsWorld& physics_;
  LayerMask mask_;
};

class TerrainFlow : public ::testing::TestWithParam<Stretch> {};

TEST_P(TerrainFlow, TheFloorNeverRisesByAStepTheHeroCannotWalkUp) {
  const Stretch& s = GetParam();
  Stage stage(TORVUND_CONTENT_DIR);
  stage.load(s.scene);
  stage.frames(1);  // colliders are built in the first physics step
  const Floor floor(stage.engine());

  const float dir = s.to > s.from ? 1.0f : -1.0f;
  const auto start = floor.below(s.from, 30.0f);
  ASSERT_TRUE(start.has_value()) << "no floor where the walk starts";
  float height = start->point.y;
  std::vector<std::string> steps;
  for (float x = s.from; (s.to - x) * dir > 0.0f; x += dir * kSample) {
    const auto hit = floor.below(x, height + kHeroHeight);
    if (!hit) continue;  // a pit: jumped across, the walk goes on beyond it
    if (hit->distance == 0.0f) {
      height = floor.top(x, height + kHeroHeight);  // a ledge, climbed on purpose
      continue;
    }
    const float rise = hit->point.y - height;
    if (rise > kMaxLip) {
      char where[96];
      std::snprintf(where, sizeof where, "x %.2f: a step of %.2f up from %.2f", static_cast<double>(x),
                    static_cast<double>(rise), static_cast<double>(height));
      steps.emplace_back(where);
    }
    height = hit->point.y;
  }
  EXPECT_TRUE(steps.empty()) << ::testing::PrintToString(steps);
}

// Each stage from the hero's start to its end, and the crypt there and back again.
INSTANTIATE_TEST_SUITE_P(Stages, TerrainFlow,
                         ::testing::Values(Stretch{"stage_1", 1.0f, 188.0f}, Stretch{"stage_1_gate", 1.0f, 21.0f},
                                           Stretch{"stage_2", -15.0f, 230.0f},
                                           Stretch{"stage_2_mausoleum", -15.0f, 20.0f},
                                           Stretch{"stage_2_mausoleum", 20.0f, -16.0f}),
                         [](const auto& tp) {
                           return std::string(tp.param.scene) + (tp.param.to > tp.param.from ? "_rightwards" : "_back");
                         });

}  // namespace
}  // namespace torvund::testing::level
