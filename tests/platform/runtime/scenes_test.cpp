// Scene loads: asked during a frame, done at its end; survivors stay; bad requests are refused.

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/support/probe_components.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs scene changes on a small content set and reads the outcome from a journal that the probe
// components write to. A test asks for a load, inside a frame or between two, then runs frames and
// checks what was removed, what was built and when. The fixture adds two objects of its own to the
// first scene, so there is something that outlives a load. Frames count from 1: c.frames(10) on a
// new fixture ends after frame 10.
class SceneLoading : public ::testing::Test {
 protected:
  SceneLoading() {
    SceneObject& keeper = engine().world().create("Keeper");
    keeper.add<Probe>().label = "keeper";
    keeper.set_survives_load(true);
    // Only the parent is marked to survive; the child has no mark of its own and must be kept
    // because it hangs under Keeper.
    engine().world().create("KeeperChild", &keeper).add<Probe>().label = "keeper_child";
  }
  Engine& engine() { return c.engine(); }
  Scenes& scenes() { return engine().scenes(); }

  ProbeContent c{"good"};
};

TEST_F(SceneLoading, LoadByNameHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
  // The reference turns false once its object is gone, so it can still be asked after the load;
  // hero_probe cannot be used by then.
  const ObjectRef hero(&c.any_object("Hero"));
  Probe& hero_probe = probe_of(c.any_object("Hero"));
  bool asked = false;
  hero_probe.on_every_frame = [&](Probe& p) {
    if (p.frame() == 10) {
      asked = scenes().load("second");
      EXPECT_TRUE(scenes().load_pending());
    }
  };
  c.frames(10);
  ASSERT_TRUE(asked);
  EXPECT_FALSE(hero);
  EXPECT_EQ(scenes().active_name(), "second");
  EXPECT_EQ(scenes().active_index(), 1);
  EXPECT_FALSE(scenes().load_pending());

  // The old scene ran its whole last frame, went, and only then was the new one built.
  const auto frame10 = journal().frame(10);
  // An absent entry yields the length of the list, so a comparison fails when its left-hand event
  // is missing from frame 10.
  const auto first_of = [&](const std::string& s) {
    return std::find(frame10.begin(), frame10.end(), s) - frame10.begin();
  };
  EXPECT_LT(first_of("hero.after_frame"), first_of("hero.removed"));
  EXPECT_LT(first_of("hero.removed"), first_of("second.created"));
  EXPECT_LT(first_of("turret.removed"), first_of("second.created"));
  EXPECT_EQ(journal().count("hero", "removed"), 1);

  c.frames(2);
  // Built at the end of frame 10, the new object has its first frame in 11, while the survivors
  // run on to 10 + 2 = 12 calls.
  EXPECT_THAT(journal().frames_of("second", "first_frame"), ElementsAre(11));
  EXPECT_THAT(journal().frames_of("keeper", "first_frame"), ElementsAre(1));
  EXPECT_THAT(journal().frames_of("keeper_child", "removed"), IsEmpty());
  EXPECT_EQ(journal().count("keeper", "every_frame"), 12);
  EXPECT_EQ(journal().count("keeper_child", "every_frame"), 12);
  EXPECT_EQ(engine().find("Hero"), nullptr);
  EXPECT_NE(engine().find("Keeper"), nullptr);
  EXPECT_NE(engine().find("Second"), nullptr);
}

TEST_F(SceneLoading, LoadByIndexAndTimeSinceLoadStartsAgain) {
  c.frames(30);
  EXPECT_NEAR(engine().time().time_since_load(), 0.5f, 1e-5f);
  EXPECT_TRUE(scenes().load(1));
  EXPECT_EQ(scenes().active_name(), "first");  // not yet
  c.frames(1);
  EXPECT_EQ(scenes().active_name(), "second");
  // The swap comes at the end of frame 31, so that frame adds nothing to the new scene's time. The
  // game clock counts 30 + 1 + 60 = 91 frames.
  EXPECT_NEAR(engine().time().time_since_load(), 0.0f, 1e-6f);
  c.frames(60);
  EXPECT_NEAR(engine().time().time_since_load(), 1.0f, 1e-5f);
  EXPECT_NEAR(engine().time().time(), 91.0f / 60.0f, 1e-4f);  // the game clock goes on
}

TEST_F(SceneLoading, ReloadingTheActiveSceneMakesFreshObjects) {
  c.frames(3);
  const ObjectRef old_hero(&c.any_object("Hero"));
  ASSERT_TRUE(scenes().load("first"));
  c.frames(1);
  EXPECT_FALSE(old_hero);
  ASSERT_NE(engine().find("Hero"), nullptr);
  EXPECT_EQ(journal().count("hero", "created"), 2);
  c.frames(1);
  // The load is asked after frame 3, frame 4 still belongs to the old Hero, and the new one starts
  // in 5.
  EXPECT_THAT(journal().frames_of("hero", "first_frame"), ElementsAre(1, 5));
  EXPECT_EQ(engine().world().find_all_with_tag("Player").size(), 1u);
}

TEST_F(SceneLoading, NamesAndIndicesOutsideTheBuildOrderAreRefusedAndTheGameGoesOn) {
  std::vector<std::string> errors;
  const ScopedLogSink sink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::error) errors.emplace_back(text);
  });
  c.frames(1);
  EXPECT_FALSE(scenes().load("nowhere"));
  EXPECT_FALSE(scenes().load("not_listed"));
  EXPECT_FALSE(scenes().load(2));
  EXPECT_FALSE(scenes().load(-1));
  EXPECT_FALSE(scenes().load_pending());
  // One error for each refused request, in the order asked, so errors[2] belongs to load(2).
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_THAT(errors[0], HasSubstr("'nowhere'"));
  EXPECT_THAT(errors[2], HasSubstr("2"));
  c.frames(5);
  EXPECT_EQ(scenes().active_name(), "first");
  EXPECT_NE(engine().find("Hero"), nullptr);
  EXPECT_EQ(journal().count("hero", "removed"), 0);
  EXPECT_EQ(journal().count("hero", "every_frame"), 6);
  EXPECT_FALSE(engine().fatal_error().has_value());
}

// A scene of the build order that does not load becomes the fatal error, and the old scene is
// left as it was (the new one is read in full before the old one is touched).
TEST(SceneLoadingBroken, ASceneThatFailsToLoadIsTheFatalErrorAndLeavesTheOldScene) {
  const ScopedLogSink quiet([](LogLevel, std::string_view) {});
  ProbeContent c{"broken"};
  ASSERT_NE(c.engine().find("Crate"), nullptr);
  // True only means the request was taken; the failure comes when the load is carried out at the
  // end of the frame, and shows in fatal_error().
  EXPECT_TRUE(c.engine().scenes().load("unknown_field"));
  c.frames(1);
  ASSERT_TRUE(c.engine().fatal_error().has_value());
  EXPECT_THAT(*c.engine().fatal_error(), HasSubstr("scenes/unknown_field.json"));
  EXPECT_THAT(*c.engine().fatal_error(), HasSubstr("field 'bogus'"));
  EXPECT_NE(c.engine().find("Crate"), nullptr);
  EXPECT_EQ(c.engine().scenes().active_name(), "fine");
}

}  // namespace
}  // namespace torvund::testing
