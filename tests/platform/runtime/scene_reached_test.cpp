// A stage plays the same whichever way it was reached: after other scenes have run, its bodies
// move, and its random choices fall, exactly as in a run that started with it. Route scripts recorded from one stage
// alone hold inside a whole run only because of this.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/engine.hpp"
#include "platform/scene/scene_object.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

std::vector<std::pair<std::string, Vec3>> poses(const Stage& s) {
  std::vector<std::pair<std::string, Vec3>> out;
  for (const auto& o : s.engine().world().objects()) {
    if (!o->removed()) out.emplace_back(o->name(), o->position());
  }
  return out;
}

struct Before {
  const char* name;
  const char* scene;
  int frames;
  const char* target;
};

class SceneReached : public ::testing::TestWithParam<Before> {};

TEST_P(SceneReached, ItsBodiesMoveAsInARunThatStartedWithIt) {
  constexpr int kPlayed = 240;
  Stage fresh(TORVUND_CONTENT_DIR);
  fresh.load(GetParam().target);
  fresh.frames(kPlayed);

  Stage reached(TORVUND_CONTENT_DIR);
  reached.load(GetParam().scene);
  reached.frames(GetParam().frames);  // a count of frames that leaves part of a physics step over
  reached.load(GetParam().target);
  reached.frames(kPlayed);

  const auto a = poses(fresh);
  const auto b = poses(reached);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].first, b[i].first);
    EXPECT_EQ(a[i].second.x, b[i].second.x) << a[i].first;
    EXPECT_EQ(a[i].second.y, b[i].second.y) << a[i].first;
  }
}

INSTANTIATE_TEST_SUITE_P(After, SceneReached,
                         ::testing::Values(Before{"AStageWithBodies", "stage_2", 137, "stage_3"},
                                           Before{"ATitleCard", "Transition3", 61, "stage_3"},
                                           // the graveyard's generators and the citadel's punching trees
                                           // both draw random numbers
                                           Before{"ARandomNight", "graveyard", 601, "citadel_1"}),
                         [](const ::testing::TestParamInfo<Before>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund::testing
