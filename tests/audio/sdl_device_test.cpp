// The SDL_mixer device on SDL's dummy output: real decoding and real mixing channels, no
// sound card needed. Skipped where no dummy device can be opened.

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/audio/sdl_audio_device.hpp"
#include "tests/audio/audio_fixture.hpp"

namespace torvund::testing {
namespace {

class SdlDevice : public ::testing::Test, protected AudioFixture {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // never the developer's speakers
    if (!audio().open_device()) GTEST_SKIP() << "no SDL dummy audio device here";
    sdl = dynamic_cast<SdlAudioDevice*>(&audio().device());
    ASSERT_NE(sdl, nullptr);
  }
  SdlAudioDevice* sdl = nullptr;
};

TEST_F(SdlDevice, AWavDecodesIntoSamplesAndPlays) {
  const auto clip = audio().load("jump");
  ASSERT_NE(clip->sound, nullptr);
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  // 0.1 s converted to the device's rate, channels and 16-bit samples.
  const auto* chunk = static_cast<const Mix_Chunk*>(clip->sound.get());
  EXPECT_NEAR(static_cast<double>(chunk->alen), 0.1 * rate * channels * 2, 0.01 * rate * channels * 2);

  AudioSource& s = source("Hero");
  s.play();
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(sdl->channels_in_use(), 1);
}

// A writer that streams may leave the data length at its maximum; SDL would allocate that
// much (4 GiB) before reading what the file holds, so the decoder is told what it holds.
TEST_F(SdlDevice, AWavWhoseDataChunkClaimsMoreThanItHoldsDecodesWhatItHolds) {
  std::string wav = make_wav(8000, 800);
  for (int i = 0; i < 4; ++i) wav[40 + static_cast<std::size_t>(i)] = '\xf0';  // 0xf0f0f0f0 bytes of data
  add_sound("streamed.wav", wav);
  const auto clip = audio().load("streamed");
  ASSERT_NE(clip->sound, nullptr);
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  const auto* chunk = static_cast<const Mix_Chunk*>(clip->sound.get());
  EXPECT_NEAR(static_cast<double>(chunk->alen), 0.1 * rate * channels * 2, 0.01 * rate * channels * 2);
}

TEST_F(SdlDevice, ABusySceneGetsAChannelPerSourceAndReusesThem) {
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 3 * SdlAudioDevice::kFirstChannels; ++i) {
    AudioSource& s = source("S" + std::to_string(i), "hum");
    s.loop = true;
    s.play();
    sources.push_back(&s);
  }
  for (auto* s : sources) EXPECT_TRUE(s->is_playing());
  EXPECT_EQ(sdl->channels_in_use(), 3 * SdlAudioDevice::kFirstChannels);
  const int allocated = sdl->channels_allocated();
  EXPECT_GE(allocated, 3 * SdlAudioDevice::kFirstChannels);

  for (auto* s : sources) s->stop();
  EXPECT_EQ(sdl->channels_in_use(), 0);
  for (auto* s : sources) s->play();
  for (auto* s : sources) s->play();  // restarts keep to one channel each
  EXPECT_EQ(sdl->channels_in_use(), 3 * SdlAudioDevice::kFirstChannels);
  EXPECT_EQ(sdl->channels_allocated(), allocated);
}

TEST_F(SdlDevice, AFinishedSoundGivesBackItsChannel) {
  AudioSource& s = source("Hero");  // 0.1 s
  s.play();
  // The dummy output mixes in real time on SDL's audio thread; wait generously for it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (s.is_playing() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(s.is_playing());
  EXPECT_EQ(sdl->channels_in_use(), 0);
}

TEST(SdlDeviceCarryOver, SoundsAndMusicStartedHeadlessContinueOnTheOpenedDevice) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioFixture f;
  AudioSource& s = f.source("Radio", "hum");
  s.loop = true;
  s.play();
  ASSERT_TRUE(f.audio().play_music(SoundClip("hum")));
  if (!f.audio().open_device()) GTEST_SKIP() << "no SDL dummy audio device here";
  EXPECT_EQ(f.audio().recording(), nullptr);
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(f.audio().music_name(), "hum");
  EXPECT_NE(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace torvund::testing
