// The comfort settings: with each on, its effect is gone and nothing else of the game changes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/window_choice.hpp"
#include "effects/parpadeo.hpp"
#include "effects/parpadeo_color.hpp"
#include "game_state/game_settings.hpp"
#include "level/clamp_camera.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/state_dump.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {

using Json = nlohmann::json;

// The dump without what is only seen: sprite and material colours, whether a renderer draws,
// where the camera looks.
Json without_looks(Json dump) {
  // The dump was taken by value, so erasing from it here leaves the caller's copy whole.
  for (Json& o : dump["objects"]) {
    // Only the camera loses its position. Every other object keeps its own, so a changed setting
    // that moved something in the level still shows up as a difference.
    if (o["name"] == "Main Camera") o.erase("position");
    for (Json& c : o["components"]) {
      if (c["type"] == "SpriteRenderer") {
        c.erase("enabled");
        c["fields"].erase("color");
        c["fields"].erase("materials");
      }
      // The camera's place is also held in this field of its component, so erasing the position
      // alone would leave a difference behind.
      if (c["type"] == "ClampCamera") c["fields"].erase("CamPos");
    }
  }
  return dump;
}

TEST(ReducedFlashing, TheGraveyardSkyNoLongerFlashesWhiteAndNothingElseChanges) {
  // Both arrays are indexed by the setting: 0 is the run with flashing, 1 the run with it reduced.
  Json dumps[2];
  int white_frames[2] = {0, 0};
  for (const int reduced : {0, 1}) {
    // A new stage for each pass makes both runs start from the same state, so the setting is the
    // only difference between them.
    Stage s(TempContent::game_content());
    // Stored before the scene loads, so the whole life of the scene runs under one value.
    s.settings().set_int(kReducedFlashingSetting.key, reduced);
    s.load("graveyard");
    for (int f = 0; f < 600; ++f) {
      s.frames(1);
      for (const char* sky : {"LightningWest", "LightningEast"}) {
        SceneObject* flash = s.object(sky).find_child("Flash");
        ASSERT_NE(flash, nullptr);
        const auto* r = flash->get<SpriteRenderer>();
        // Adds 1 for each of the two skies that is drawing a sprite with "white" in its reference.
        // A frame in which both flash counts twice, so the sum is of flashes seen, not of frames.
        white_frames[reduced] += r->enabled() && r->sprite.str().find("white") != std::string::npos;
      }
    }
    // Taken once, after the 600 frames. A difference in between would count only if it left a
    // trace in the final state.
    dumps[reduced] = without_looks(dump_state(s.engine()));
  }
  // Without this check the zero expected of the reduced run would prove nothing, as a sky that
  // never flashes would pass too.
  EXPECT_GT(white_frames[0], 0) << "the sky flashes in ten seconds of the graveyard";
  EXPECT_EQ(white_frames[1], 0);
  EXPECT_EQ(dumps[0], dumps[1]) << "only the looks differ";
}

// The hit tints and blinks, each with its colours seen over time.
struct Effect {
  // Both functions are handed the object instead of capturing one, because the test builds a new
  // object for each value of the setting.
  const char* name;
  std::function<void(SceneObject&)> start;
  std::function<Color(SceneObject&)> look;
};

class SteadyEffects : public ::testing::TestWithParam<Effect> {};

TEST_P(SteadyEffects, HoldOneColourForTheSameTime) {
  std::vector<Color> seen[2];
  for (const int reduced : {0, 1}) {
    Stage s;
    s.settings().set_int(kReducedFlashingSetting.key, reduced);
    SceneObject& o = s.make("Hit");
    // The object gets both blink components whatever the case, so one setup serves the cases that
    // start either of them.
    o.add<SpriteRenderer>();
    o.add<Parpadeo>();
    o.add<ParpadeoColor>();
    s.frames(1);
    GetParam().start(o);
    for (int f = 0; f < 40; ++f) {
      // The frame runs before the look is taken, so entry 0 shows the end of the first frame. Both
      // runs are recorded this way, which keeps their indexes comparable.
      s.frames(1);
      seen[reduced].push_back(GetParam().look(o));
    }
  }
  // Returns the index of the last entry that differs from the one before it, or 0 if the colour
  // never changed.
  const auto last_change = [](const std::vector<Color>& v) {
    int last = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
      if (!(v[i] == v[i - 1])) last = static_cast<int>(i);
    return last;
  };
  int changes = 0;
  for (std::size_t i = 1; i < seen[1].size(); ++i) changes += !(seen[1][i] == seen[1][i - 1]);
  // The limit allows none, but the check below on the last change needs one as soon as the flicker
  // has changed at all. Together they ask for exactly one change, from the steady colour to the
  // close.
  EXPECT_LE(changes, 1) << "one steady colour, then the close";
  // The steady colour lasts the whole run of the sequence; the flicker's last change may come
  // one step (0.05 s) earlier when its second colour is the closing white already.
  EXPECT_GE(last_change(seen[1]), last_change(seen[0]));
  // The 3 is one step of 0.05 s at 60 frames a second. In the poison tint the flicker turns white
  // for the last time after 0.45 s, about frame 27, while the steady green holds until 0.5 s,
  // about frame 30.
  EXPECT_LE(last_change(seen[1]), last_change(seen[0]) + 3);
  EXPECT_EQ(seen[1].back(), seen[0].back());
  for (const Color& c : seen[1]) EXPECT_GT(c.a, 0.0f) << "never gone";
}

INSTANTIATE_TEST_SUITE_P(Effects, SteadyEffects,
                         ::testing::Values(Effect{"HeroBlink", [](SceneObject& o) { o.get<Parpadeo>()->Damage(); },
                                                  [](SceneObject& o) { return o.get<SpriteRenderer>()->color; }},
                                           Effect{"HitTint", [](SceneObject& o) { o.get<ParpadeoColor>()->Damage(); },
                                                  [](SceneObject& o) { return o.get<ParpadeoColor>()->color(); }},
                                           Effect{"PoisonTint",
                                                  [](SceneObject& o) { o.get<ParpadeoColor>()->BlockPoison(); },
                                                  [](SceneObject& o) { return o.get<ParpadeoColor>()->color(); }}),
                         [](const ::testing::TestParamInfo<Effect>& p) { return std::string(p.param.name); });

TEST(NoScreenShake, TheQuakeRunsOnButTheCameraStaysPut) {
  // As in the tests above, index 0 is the default run and index 1 the run with the setting on.
  std::vector<float> heights[2];
  std::vector<float> quake[2];
  float next_random[2] = {0, 0};
  for (const int off : {0, 1}) {
    Stage s;
    s.settings().set_int(kNoScreenShakeSetting.key, off);
    // The hero stands still at height 4, which gives the camera a constant height to hold; any
    // other height has to come from the quake.
    s.make("Torvund_player").set_position({5, 4, 0});
    SceneObject& cam = s.make("Main Camera");
    cam.add<Camera>();
    auto& clamp = cam.add<ClampCamera>();
    clamp.shake = true;
    for (int f = 0; f < 30; ++f) {
      s.frames(1);
      heights[off].push_back(cam.position().y);
      quake[off].push_back(clamp.quake_value());
    }
    // Drawn only after the last frame, since drawing moves the generator on. Equal values in both
    // runs show that the quake used up as many random numbers with the setting on as without it.
    next_random[off] = s.engine().random().value();
  }
  EXPECT_NE(heights[0].front(), heights[0].back()) << "the camera quakes by default";
  // 4 is the hero's own height, so the camera still follows the hero and merely leaves out the
  // quake.
  for (const float y : heights[1]) EXPECT_FLOAT_EQ(y, 4.0f);
  // Compared exactly, frame by frame: the setting may hide the quake from the camera but not alter
  // its course.
  EXPECT_EQ(quake[0], quake[1]);
  EXPECT_EQ(next_random[0], next_random[1]) << "the random numbers of everything else stay the same";
}

// An empty command_line stands for no flag given, true for fullscreen and false for windowed. The
// two stored values go into the settings; the last two fields are what must come out.
struct WindowCase {
  const char* name;
  std::optional<bool> command_line;
  int stored_fullscreen;
  int stored_scale;
  bool fullscreen;
  int scale;
};

class WindowChoices : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowChoices, CommandLineFirstThenTheSettings) {
  const WindowCase& c = GetParam();
  Stage s;
  s.settings().set_int(kFullscreenSetting.key, c.stored_fullscreen);
  s.settings().set_int(kWindowScaleSetting.key, c.stored_scale);
  const WindowChoice w = window_choice(c.command_line, s.engine());
  EXPECT_EQ(w.fullscreen, c.fullscreen);
  EXPECT_EQ(w.scale, c.scale);
}

// A flag overrides only the fullscreen choice: in WindowedFlagWins the stored 1 gives way to
// false, yet the stored scale of 2 is kept. A scale of 9 or -2 is not passed on but becomes 0, the
// same as the default.
INSTANTIATE_TEST_SUITE_P(Cases, WindowChoices,
                         ::testing::Values(WindowCase{"Defaults", std::nullopt, 0, 0, false, 0},
                                           WindowCase{"Stored", std::nullopt, 1, 3, true, 3},
                                           WindowCase{"WindowedFlagWins", false, 1, 2, false, 2},
                                           WindowCase{"FullscreenFlagWins", true, 0, 0, true, 0},
                                           WindowCase{"ScaleOutOfRangeFits", std::nullopt, 0, 9, false, 0},
                                           WindowCase{"NegativeScaleFits", std::nullopt, 0, -2, false, 0}),
                         [](const ::testing::TestParamInfo<WindowCase>& p) { return std::string(p.param.name); });

// This plain test shares its name with the fixture above without a clash, as the parameterised
// cases are registered under Cases/WindowChoices.
TEST(WindowChoices, F11IsRememberedForTheNextStart) {
  Stage s;
  remember_fullscreen(s.engine(), true);
  // No flag is passed, so the answer can come only from what was remembered. Windowed is the
  // default, so true has to be checked first; the false after it then shows that a stored choice
  // can be taken back.
  EXPECT_TRUE(window_choice(std::nullopt, s.engine()).fullscreen);
  remember_fullscreen(s.engine(), false);
  EXPECT_FALSE(window_choice(std::nullopt, s.engine()).fullscreen);
}

}  // namespace
}  // namespace torvund::testing
