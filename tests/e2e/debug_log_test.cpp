// The ground enemy's diagnostic line comes every physics step while its way is blocked; the
// console shows it only when asked to.
#include <ostream>

#include <gtest/gtest.h>

#include "tests/support/run_binary.hpp"

namespace torvund::testing {
namespace {

struct DebugLogCase {
  const char* name;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
  // messages instead of its raw bytes.
  friend void PrintTo(const DebugLogCase& c, std::ostream* os) { *os << c.name; }
  const char* env;
  bool shown;
};

class DebugLog : public ::testing::TestWithParam<DebugLogCase> {};

TEST_P(DebugLog, TheBlockedEnemyLineReachesTheConsoleOnlyWhenAsked) {
  const BinaryRun r = run_binary("--headless --scene enemy_stage --frames 240", GetParam().env);
  // Checked first because a run that failed early could lack the line and so pass the cases that
  // expect silence.
  ASSERT_EQ(r.code, 0) << r.output;
  // Comparing presence with the flag lets one body test both outcomes; the message keeps 400
  // characters, since the line can repeat every step.
  EXPECT_EQ(r.output.find("Golpeas Algo") != std::string::npos, GetParam().shown) << r.output.substr(0, 400);
}

// Case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DebugLog,
                         ::testing::Values(DebugLogCase{"quiet_by_default", "", false},
                                           DebugLogCase{"shown_when_asked", "TORVUND_DEBUG_LOG=1", true},
                                           DebugLogCase{"zero_is_off", "TORVUND_DEBUG_LOG=0", false},
                                           DebugLogCase{"empty_is_off", "TORVUND_DEBUG_LOG=", false},
                                           DebugLogCase{"off_is_off", "TORVUND_DEBUG_LOG=off", false}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace torvund::testing
