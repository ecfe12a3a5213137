// The hero's test stage played by the game binary from scripted input, read back frame by
// frame from its trace: a run, a jump onto a ledge, a crouch, the spell bar emptied and
// refilled, every hazard, water, a checkpoint, a fall death; and a walk into lethal spikes.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/dump_reading.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {

// What a test wants of one frame of the trace.
struct HeroFrame {
  int frame = 0;
  float x = 0, y = 0;
  int lives = 0;
  float max_speed = 0;
  float veces = 0;
  bool frozen = false;
  std::string anim;
  float bar = 0;
  Vec2 checkpoint{};
  int shots = 0;
};

const Json* component(const Json& object, const std::string& type) { return &dump_fields(object, type); }

std::vector<HeroFrame> run_tour(const std::string& script, int frames) {
  const TempContent dir;
  const auto trace = dir.path("trace.jsonl");
  const BinaryRun run = run_binary("--headless --scene hero_test --frames " + std::to_string(frames) + " --input " +
                                   std::string(TORVUND_TEST_FIXTURES) + "/scripts/" + script + " --trace " +
                                   trace.string() + " --trace-objects Torvund_player,Scrollbar,Control");
  EXPECT_EQ(run.code, 0) << run.output;
  std::vector<HeroFrame> out;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    const Json j = Json::parse(line);
    const Json& st = j["state"];
    HeroFrame f;
    f.frame = j["frame"].get<int>();
    f.lives = st["statics"]["LifeSystem.lifeNumbers"].get<int>();
    for (const Json& o : st["objects"]) {
      if (o["name"] == "Torvund_player") {
        f.x = o["position"][0].get<float>();
        f.y = o["position"][1].get<float>();
        const Json& hero = *component(o, "PlatformerCharacter2D");
        f.max_speed = hero["m_MaxSpeed"].get<float>();
        f.veces = hero["veces"].get<float>();
        f.frozen = (*component(o, "Body"))["freezePositionX"].get<bool>();
        f.anim = (*component(o, "Animator"))["state"].get<std::string>();
      } else if (o["name"] == "Scrollbar") {
        f.bar = (*component(o, "Bar"))["fill"].get<float>();
      } else if (o["name"] == "Control") {
        const Json& cp = (*component(o, "ControlGeneralJuego"))["Checkpoint"];
        f.checkpoint = {cp[0].get<float>(), cp[1].get<float>()};
      }
    }
    out.push_back(f);
  }
  return out;
}

TEST(HeroStageRun, TheTourShowsEveryHeroBehaviourFrameByFrame) {
  const std::vector<HeroFrame> t = run_tour("hero_tour.json", 1100);
  ASSERT_EQ(t.size(), 1100u);

  auto any = [&](auto pred) { return std::any_of(t.begin(), t.end(), pred); };
  EXPECT_TRUE(any([](const HeroFrame& f) { return f.x > -5 && f.x < -2 && f.y > 1.5f && f.anim == "Idle"; }))
      << "standing on the ledge";
  EXPECT_TRUE(any([](const HeroFrame& f) { return f.anim == "Crouch"; }));
  EXPECT_TRUE(any([](const HeroFrame& f) { return f.anim == "Jump"; }));
  EXPECT_TRUE(any([](const HeroFrame& f) { return f.anim == "Cast"; }));

  // The spell bar: five shots leave a sliver; the sixth empties it and the refill starts in
  // the same frame; full again, a shot and then a block.
  std::vector<float> drops;
  std::size_t sliver = 0;
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (t[i].bar < t[i - 1].bar) drops.push_back(t[i].bar);
    if (t[i].bar > 0.0f && t[i].bar < 1e-6f && sliver == 0) sliver = i;
  }
  ASSERT_GE(drops.size(), 7u);
  EXPECT_NEAR(drops[0], 0.8f, 1e-5f);
  EXPECT_EQ(drops[4], t[sliver].bar) << "five shots of 0.2 leave a float remainder";
  EXPECT_NEAR(t[sliver + 30].bar, 0.01f, 1e-5f) << "the sixth, 0.5 s later, empties it";
  EXPECT_NEAR(drops[5], 0.8f, 1e-5f) << "the first cast after the refill";
  EXPECT_NEAR(drops[6], 0.2f, 1e-5f) << "then a block";

  // Every hazard on the way costs lives; pickups put them back.
  std::vector<std::pair<float, int>> losses;
  for (std::size_t i = 1; i < t.size(); ++i)
    if (t[i].lives < t[i - 1].lives) losses.push_back({t[i].x, t[i - 1].lives - t[i].lives});
  ASSERT_GE(losses.size(), 5u);
  EXPECT_NEAR(losses[0].first, 0.5f, 0.5f) << "thorns";
  EXPECT_EQ(losses[0].second, 1);
  EXPECT_NEAR(losses[1].first, 5.7f, 0.5f) << "the ember, which burns out";
  EXPECT_NEAR(losses[2].first, 10.5f, 0.6f) << "the poison bog";
  EXPECT_NEAR(losses[3].first, 27.3f, 0.5f) << "the boulder";
  EXPECT_EQ(losses[3].second, 2);

  EXPECT_TRUE(any([](const HeroFrame& f) { return f.max_speed == 2.0f && f.x > 16 && f.x < 20; })) << "water";
  EXPECT_TRUE(any([](const HeroFrame& f) { return f.max_speed == 5.0f && f.x > 20; }));
  EXPECT_NEAR(t.back().checkpoint.x, 21.5f, 1e-4f);

  // The fall into the pit: the lives go to 0, the body freezes, no remains are due.
  const HeroFrame& end = t.back();
  EXPECT_GT(end.x, 32.0f);
  EXPECT_EQ(end.lives, 0);
  EXPECT_EQ(end.veces, 0.0f);
  EXPECT_TRUE(end.frozen);
  EXPECT_EQ(end.anim, "Dead");
}

TEST(HeroStageRun, LethalSpikesTakeAllThreeLivesAtOnce) {
  const std::vector<HeroFrame> t = run_tour("hero_spikes.json", 120);
  ASSERT_FALSE(t.empty());
  int before = 3;
  for (const HeroFrame& f : t) {
    if (f.lives != before) {
      EXPECT_EQ(before - f.lives, 3);
      EXPECT_LT(f.x, -9.0f);
      break;
    }
  }
  EXPECT_EQ(t.back().lives, 0);
  EXPECT_EQ(t.back().anim, "Dead");
}

}  // namespace
}  // namespace torvund::testing
