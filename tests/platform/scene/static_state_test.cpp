// Game-wide static fields: registered once, reset together, shown in the dump.

#include "platform/scene/static_state.hpp"

#include <string>

#include <gtest/gtest.h>

namespace torvund {
namespace {

// Checks the registry that ties a name to a static variable's address and initial value. Resetting
// writes the initial values back through the stored addresses, and a dump reads the variables as
// they are at that moment. The registry outlives a single test, so both tests register score with
// the same address and initial value and pass in either order. The variable impostor is there only
// to be offered under a name already taken.
struct CoreTestStatics {
  static int score;
  static float speed;
  static std::string stage;
  static int impostor;
};
int CoreTestStatics::score = 0;
float CoreTestStatics::speed = 1.5f;
std::string CoreTestStatics::stage = "intro";
int CoreTestStatics::impostor = 0;

TEST(StaticState, ResetAllRestoresInitialValuesAndDumpShowsTheCurrentOnes) {
  StaticState& s = static_state();
  s.add("CoreTestStatics.score", &CoreTestStatics::score, 0);
  s.add("CoreTestStatics.speed", &CoreTestStatics::speed, 1.5f);
  s.add("CoreTestStatics.stage", &CoreTestStatics::stage, std::string("intro"));

  CoreTestStatics::score = 120;
  CoreTestStatics::speed = 3.0f;
  CoreTestStatics::stage = "boss";
  const Json before = s.dump();
  EXPECT_EQ(before["CoreTestStatics.score"], 120);
  EXPECT_EQ(before["CoreTestStatics.speed"], 3.0);
  EXPECT_EQ(before["CoreTestStatics.stage"], "boss");

  s.reset_all();
  EXPECT_EQ(CoreTestStatics::score, 0);
  EXPECT_EQ(CoreTestStatics::speed, 1.5f);
  EXPECT_EQ(CoreTestStatics::stage, "intro");
  const Json after = s.dump();
  EXPECT_EQ(after["CoreTestStatics.score"], 0);
  EXPECT_EQ(after["CoreTestStatics.stage"], "intro");
}

// A second registration under a taken name (a second engine in one process) is ignored.
TEST(StaticState, ASecondRegistrationOfANameKeepsTheFirst) {
  StaticState& s = static_state();
  s.add("CoreTestStatics.score", &CoreTestStatics::score, 0);
  // If this call replaced the entry, the dump would show 5 and the reset would write 99 into
  // impostor.
  s.add("CoreTestStatics.score", &CoreTestStatics::impostor, 99);
  CoreTestStatics::score = 7;
  CoreTestStatics::impostor = 5;
  EXPECT_EQ(s.dump()["CoreTestStatics.score"], 7);
  s.reset_all();
  EXPECT_EQ(CoreTestStatics::score, 0);
  EXPECT_EQ(CoreTestStatics::impostor, 5);
}

}  // namespace
}  // namespace torvund
