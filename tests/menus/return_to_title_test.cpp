// The end screen "tobecontinued" moves on by itself or on a press: to the credits while the
// game's last chapter is not built (its ReturnToTitle names them; the title otherwise).
#include <gtest/gtest.h>

#include "tests/game_state/game_state_fixture.hpp"

namespace torvund::testing {
namespace {

using game_state::GameStage;

struct HomeCase {
  const char* name;
  const char* press;  // nothing: wait
  int frames_before;
  int loads_by;  // the next scene is loaded by this frame
};

class ReturnToTitleTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(ReturnToTitleTest, TheEndScreenLeadsOnToTheCredits) {
  const HomeCase c = GetParam();
  GameStage stage(TORVUND_CONTENT_DIR);
  stage.load("tobecontinued");
  stage.frames(c.frames_before);
  if (*c.press) game_state::press_button(stage.engine(), c.press);
  int loaded_at = -1;
  for (int f = c.frames_before; f < c.loads_by + 5 && loaded_at < 0; ++f) {
    stage.frames(1);
    if (stage.engine().scenes().active_name() != "tobecontinued") loaded_at = f + 1;
  }
  ASSERT_GT(loaded_at, 0);
  EXPECT_EQ(stage.engine().scenes().active_name(), "credits");
  EXPECT_LE(loaded_at, c.loads_by);
  EXPECT_GT(loaded_at, c.loads_by - 10);
}

INSTANTIATE_TEST_SUITE_P(Table, ReturnToTitleTest,
                         ::testing::Values(HomeCase{"Waiting", "", 10, 600 + 150 + 2},
                                           HomeCase{"PressingA", "XboxA", 60, 60 + 150 + 2},
                                           HomeCase{"PressingMenu", "XboxMenu", 5, 5 + 150 + 2}),
                         [](const ::testing::TestParamInfo<HomeCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund::testing
