// Mixer parameters in decibels, and groups and music following them while they play.

#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/audio/audio_fixture.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Optional;
using ::testing::Pointwise;

// Checks how decibels become a linear gain, what a mixer parameter keeps, and that a changed
// parameter reaches voices already playing. The first two tests use a bare AudioMixer. The group
// tests go through the engine fixture: they set parameters on the audio system's mixer and read
// the result back as events of the recording device. Expected gains are the source's volume times
// its group's gain, so a source at 0.5 under -20 dB plays at 0.05.
struct DbCase {
  float db;
  float gain;
  float kept;  // what the parameter reads back after being set
};

TEST(AudioMixer, DecibelsToGainAndWhatIsKept) {
  // Gain is 10^(dB/20), so -20 gives 0.1. The pair -79.9 and -80 pins the floor: just above it the
  // gain is still about 1e-4, at it exactly 0.
  const DbCase cases[] = {
      {0.0f, 1.0f, 0.0f},      {-6.0206f, 0.5f, -6.0206f},   {-20.0f, 0.1f, -20.0f},
      {-40.0f, 0.01f, -40.0f}, {-79.9f, 1.0116e-4f, -79.9f}, {-80.0f, 0.0f, -80.0f},
      {-100.0f, 0.0f, -80.0f}, {5.0f, 1.0f, 0.0f},  // the mixer does not amplify
  };
  AudioMixer m;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.db);
    EXPECT_NEAR(AudioMixer::db_to_gain(c.db), c.gain, 1e-6f);
    ASSERT_TRUE(m.set_parameter("vGame", c.db));
    EXPECT_THAT(m.parameter("vGame"), Optional(c.kept));
    EXPECT_NEAR(m.gain("vGame"), c.gain, 1e-6f);
  }
}

TEST(AudioMixer, UnknownNamesAndNaNChangeNothing) {
  AudioMixer m;
  // Starts away from the default of 0, so a refused write that reset the value would show.
  ASSERT_TRUE(m.set_parameter("vGame", -20.0f));
  EXPECT_FALSE(m.set_parameter("vgame", -80.0f));  // names are exact
  EXPECT_FALSE(m.set_parameter("vGame", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_THAT(m.parameter("vGame"), Optional(-20.0f));
  EXPECT_FALSE(m.parameter("vgame").has_value());
  EXPECT_THAT(m.parameter("vMusic"), Optional(0.0f));
  m.add_parameter("vVoices", -6.0f);
  EXPECT_TRUE(m.set_parameter("vVoices", -12.0f));
}

class AudioGroups : public ::testing::Test, protected AudioFixture {};

TEST_F(AudioGroups, AGroupParameterScalesItsSourcesLiveAndNoOthers) {
  audio().mixer().add_parameter("vUI");
  AudioSource& game = source("Game", "hum");
  AudioSource& ui = source("UI", "hum");
  ui.output_group = "vUI";
  game.volume = ui.volume = 0.5f;
  game.play();
  ui.play();
  // No frame runs in this test, so the 1 s clips are still playing at both parameter changes.
  audio().play_music(SoundClip("hum"));
  ASSERT_TRUE(audio().mixer().set_parameter("vGame", -20.0f));
  AudioSource& later = source("Later", "land");
  later.play();
  ASSERT_TRUE(audio().mixer().set_parameter("vGame", -80.0f));

  const auto gains = [&](const std::string& owner) {
    std::vector<float> out;
    for (const auto& e : recording().events_of(owner)) out.push_back(e.gain);
    return out;
  };
  const auto near = [](const std::vector<float>& want) { return Pointwise(FloatNear(1e-6f), want); };
  EXPECT_THAT(gains("Game"), near({0.5f, 0.05f, 0.0f}));
  // Started when vGame was already at -20 dB, so its first event is at 0.1, not 1.
  EXPECT_THAT(gains("Later"), near({0.1f, 0.0f}));
  EXPECT_THAT(gains("UI"), near({0.5f}));
  EXPECT_THAT(gains(""), near({1.0f}));  // music goes through vMusic, not vGame
}

TEST_F(AudioGroups, OneMusicTrackAtATimeThroughVMusic) {
  AudioSystem& a = audio();
  EXPECT_TRUE(a.play_music(SoundClip("hum")));
  EXPECT_TRUE(a.play_music(SoundClip("hum")));  // already playing: keeps running
  fx.frames(30);
  EXPECT_EQ(a.music_name(), "hum");
  ASSERT_TRUE(a.mixer().set_parameter("vMusic", -20.0f));
  EXPECT_TRUE(a.play_music(SoundClip("jump"), false, 0.5f));
  EXPECT_EQ(a.music_name(), "jump");
  fx.frames(6);  // 0.1 s, not looping
  EXPECT_FALSE(a.music_playing());
  EXPECT_FALSE(a.play_music(SoundClip("nothere")));

  // The repeated play leaves no event, and neither do the replaced track, the ended one and the
  // unknown clip. The second track starts at 0.5 * 0.1 = 0.05.
  EXPECT_THAT(summary(recording().events()),
              ElementsAre("music hum loop 1", "music_gain hum loop 0.1", "music jump 0.05"));
}

}  // namespace
}  // namespace torvund::testing
