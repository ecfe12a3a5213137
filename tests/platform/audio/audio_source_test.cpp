// Sources on the recording device: which clip each played, restarted, replaced, looped and
// stopped, and how loud.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/platform/audio/audio_fixture.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drives AudioSource components through an engine and compares the recording device's events,
// turned into short lines, with the exact sequence expected, so an extra event fails a test as
// surely as a missing one. Events are looked up by the name of the object that owns the source.
// Time moves when a test calls fx.frames, at 60 frames a second, so a 0.1 s clip lasts six frames.
// A second, parameterised fixture covers the ways an object can go away while its sound loops.
class AudioSourceTest : public ::testing::Test, protected AudioFixture {
 protected:
  std::vector<std::string> of(const std::string& owner) { return summary(recording().events_of(owner)); }
};

TEST_F(AudioSourceTest, PlayIsRecordedWithItsClipLoopAndVolume) {
  AudioSource& s = source("Hero", "hum");
  s.loop = true;
  s.volume = 0.5f;
  EXPECT_FALSE(s.is_playing());
  s.play();
  EXPECT_TRUE(s.is_playing());
  EXPECT_THAT(of("Hero"), ElementsAre("play hum loop 0.5"));
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheStart) {
  AudioSource& s = source("Hero");  // 0.1 s
  s.play();
  fx.frames(3);
  s.play();
  fx.frames(5);  // 0.13 s after the first start, 0.08 s after the second
  EXPECT_TRUE(s.is_playing());
  fx.frames(1);
  EXPECT_FALSE(s.is_playing());
  // The restart cuts the running voice, which is logged as a stop. The second voice runs out by
  // itself and logs nothing.
  EXPECT_THAT(of("Hero"), ElementsAre("play jump 1", "stop jump", "play jump 1"));
}

TEST_F(AudioSourceTest, ASecondClipReplacesTheFirst) {
  AudioSource& s = source("Hero", "hum");
  s.play();
  s.play(SoundClip("land"));
  EXPECT_EQ(s.clip.name(), "land");
  // One source holds one voice, so the hum has to be stopped before the landing sound starts.
  EXPECT_EQ(recording().voices_playing(), 1);
  EXPECT_THAT(of("Hero"), ElementsAre("play hum 1", "stop hum", "play land 1"));
}

TEST_F(AudioSourceTest, OnlyALoopingSoundOutlastsItsClip) {
  AudioSource& once = source("Once");
  AudioSource& looped = source("Looped");
  looped.loop = true;
  once.play();
  looped.play();
  fx.frames(5);
  EXPECT_TRUE(once.is_playing());
  fx.frames(1);  // 0.1 s: the clip's length, read from its header
  EXPECT_FALSE(once.is_playing());
  // Two more seconds, twenty times the clip's length, and the log still shows a single play:
  // looping is not a series of restarts.
  fx.frames(120);
  EXPECT_TRUE(looped.is_playing());
  EXPECT_THAT(of("Looped"), ElementsAre("play jump loop 1"));
}

TEST_F(AudioSourceTest, OneShotTakesTheSourcesOneSoundAndKeepsItsSettings) {
  AudioSource& s = source("Hero", "hum");
  s.loop = true;
  s.volume = 0.8f;
  s.play();
  s.play_one_shot(SoundClip("land"), 0.5f);
  EXPECT_EQ(recording().voices_playing(), 1);
  EXPECT_EQ(s.clip.name(), "hum");
  EXPECT_TRUE(s.loop);
  // The one-shot's gain is the source's volume times its own scale, 0.8 * 0.5 = 0.4, and it does
  // not loop although the source is set to.
  EXPECT_THAT(of("Hero"), ElementsAre("play hum loop 0.8", "stop hum loop", "play land 0.4"));
}

TEST_F(AudioSourceTest, VolumeChangesApplyWhilePlaying) {
  AudioSource& s = source("Hero", "hum");
  s.play();
  // Takes effect at once: were it left for the next frame, the write of 0.5 below would replace it
  // and 0.25 would not appear in the log.
  s.set_volume(0.25f);
  s.volume = 0.5f;  // a plain write is picked up after the frame
  fx.frames(1);
  s.volume = 3.0f;  // clamped
  fx.frames(1);
  EXPECT_THAT(of("Hero"), ElementsAre("play hum 1", "gain hum 0.25", "gain hum 0.5", "gain hum 1"));
}

// One way for a sound's object to go away. The action gets both the holder and its parent, so a
// case can end the sound directly or from above.
struct Ending {
  const char* name;
  friend void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }
  std::function<void(AudioFixture&, SceneObject& holder, SceneObject& parent)> act;
};

class SoundEnds : public ::testing::TestWithParam<Ending>, protected AudioFixture {};

TEST_P(SoundEnds, WithItsObject) {
  SceneObject& parent = fx.make("Parent");
  SceneObject& holder = fx.make("Holder", &parent);
  AudioSource& s = holder.add<AudioSource>();
  s.clip = SoundClip("hum");
  s.loop = true;
  s.play();
  fx.frames(1);
  GetParam().act(*this, holder, parent);
  // Gives the ending a frame to take effect before the voices are counted.
  fx.frames(1);
  EXPECT_EQ(recording().voices_playing(), 0);
  // Exactly one stop is expected, also when the ending comes down from the parent.
  EXPECT_THAT(summary(recording().events_of("Holder")), ElementsAre("play hum loop 1", "stop hum loop"));
}

INSTANTIATE_TEST_SUITE_P(
    AudioSource, SoundEnds,
    ::testing::Values(
        Ending{"Removed", [](AudioFixture& f, SceneObject& h, SceneObject&) { f.fx.engine().remove(&h); }},
        Ending{"ParentRemoved", [](AudioFixture& f, SceneObject&, SceneObject& p) { f.fx.engine().remove(&p); }},
        Ending{"Deactivated", [](AudioFixture&, SceneObject& h, SceneObject&) { h.set_active(false); }},
        Ending{"ParentDeactivated", [](AudioFixture&, SceneObject&, SceneObject& p) { p.set_active(false); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioSourceTest, AnInactiveSourceStartsNothingAndPlayOnStartResumesOnReactivation) {
  SceneObject& o = fx.make("Hero");
  AudioSource& s = o.add<AudioSource>();
  s.clip = SoundClip("hum");
  s.loop = true;
  s.play_on_start = true;
  EXPECT_THAT(of("Hero"), IsEmpty());  // not before its first frame
  fx.frames(1);
  o.set_active(false);
  // Refused while inactive: it adds no line to the log, whose last play comes from the
  // reactivation.
  s.play();
  EXPECT_FALSE(s.is_playing());
  o.set_active(true);
  // No frame has run since the reactivation, so the sound resumes inside set_active itself.
  EXPECT_TRUE(s.is_playing());
  EXPECT_THAT(of("Hero"), ElementsAre("play hum loop 1", "stop hum loop", "play hum loop 1"));
}

TEST_F(AudioSourceTest, AMissingClipPlaysNothingAndWarnsOnce) {
  std::vector<std::string> warnings;
  // Declared after the list it writes to, so it is destroyed first and cannot be left holding a
  // dead reference.
  ScopedLogSink sink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::warning) warnings.emplace_back(text);
  });
  AudioSource& a = source("A", "nothere");
  AudioSource& b = source("B", "nothere");
  a.play();
  a.play();
  b.play();
  EXPECT_FALSE(a.is_playing());
  EXPECT_THAT(recording().events(), IsEmpty());
  // Three plays on two sources share one warning, so the warning is tied to the clip's name and
  // not to the source or the call.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("nothere"));
}

}  // namespace
}  // namespace torvund::testing
