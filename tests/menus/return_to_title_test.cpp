// The end screen goes back to the title by itself or on a press.
#include <gtest/gtest.h>

#include "tests/game_state/game_state_fixture.hpp"

namespace torvund::testing {
namespace {

using game_state::GameStage;

struct HomeCase {
  const char* press;  // nothing: wait
  int frames_before;
  int loads_by;  // the title is loaded by this frame
};

class ReturnToTitleTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(ReturnToTitleTest, TheEndScreenLeadsHome) {
  const HomeCase c = GetParam();
  GameStage stage(TORVUND_CONTENT_DIR);
  stage.load("tobecontinued");
  stage.frames(c.frames_before);
  if (*c.press) game_state::press_button(stage.engine(), c.press);
  int loaded_at = -1;
  for (int f = c.frames_before; f < c.loads_by + 5 && loaded_at < 0; ++f) {
    stage.frames(1);
    if (stage.engine().scenes().active_name() == "open_title_01") loaded_at = f + 1;
  }
  ASSERT_GT(loaded_at, 0);
  EXPECT_LE(loaded_at, c.loads_by);
  EXPECT_GT(loaded_at, c.loads_by - 10);
}

INSTANTIATE_TEST_SUITE_P(Table, ReturnToTitleTest,
                         ::testing::Values(HomeCase{"", 10, 600 + 150 + 2}, HomeCase{"XboxA", 60, 60 + 150 + 2},
                                           HomeCase{"XboxMenu", 5, 5 + 150 + 2}));

}  // namespace
}  // namespace torvund::testing
