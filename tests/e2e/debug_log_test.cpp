// The ground enemy's diagnostic line comes every physics step while its way is blocked; the
// console shows it only when asked to.
#include <gtest/gtest.h>

#include "tests/support/run_binary.hpp"

namespace torvund::testing {
namespace {

struct DebugLogCase {
  const char* env;
  bool shown;
};

class DebugLog : public ::testing::TestWithParam<DebugLogCase> {};

TEST_P(DebugLog, TheBlockedEnemyLineReachesTheConsoleOnlyWhenAsked) {
  const BinaryRun r = run_binary("--headless --scene enemy_stage --frames 240", GetParam().env);
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("Golpeas Algo") != std::string::npos, GetParam().shown) << r.output.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(Table, DebugLog,
                         ::testing::Values(DebugLogCase{"", false}, DebugLogCase{"TORVUND_DEBUG_LOG=1", true},
                                           DebugLogCase{"TORVUND_DEBUG_LOG=0", false},
                                           DebugLogCase{"TORVUND_DEBUG_LOG=", false},
                                           DebugLogCase{"TORVUND_DEBUG_LOG=off", false}));

}  // namespace
}  // namespace torvund::testing
