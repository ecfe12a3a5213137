#pragma once

// A content folder of its own for each audio test (sounds written by the test itself) and
// an engine on it, with the audio system on its recording device.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {

inline void put_u16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}
inline void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A mono 16-bit PCM WAV of `frames` samples at `rate`: a quiet square wave.
inline std::string make_wav(std::uint32_t rate, std::uint32_t frames) {
  std::string out = "RIFF";
  put_u32(out, 36 + frames * 2);
  out += "WAVEfmt ";
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, rate);
  put_u32(out, rate * 2);
  put_u16(out, 2);
  put_u16(out, 16);
  out += "data";
  put_u32(out, frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) put_u16(out, (i / 20) % 2 ? 0x0400 : 0xfc00);
  return out;
}

// "play jump loop 0.5": kind, clip, loop flag, gain.
inline std::vector<std::string> summary(const std::vector<AudioEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    const char* kind = "";
    switch (e.kind) {
      case AudioEvent::Kind::play: kind = "play"; break;
      case AudioEvent::Kind::stop: kind = "stop"; break;
      case AudioEvent::Kind::gain: kind = "gain"; break;
      case AudioEvent::Kind::music_play: kind = "music"; break;
      case AudioEvent::Kind::music_stop: kind = "music_stop"; break;
      case AudioEvent::Kind::music_gain: kind = "music_gain"; break;
    }
    char gain[32];
    std::snprintf(gain, sizeof gain, "%.3g", static_cast<double>(e.gain));
    std::string line = std::string(kind) + " " + e.clip + (e.loop ? " loop" : "");
    if (e.kind != AudioEvent::Kind::stop && e.kind != AudioEvent::Kind::music_stop) line += std::string(" ") + gain;
    out.push_back(line);
  }
  return out;
}

// Sounds "jump" (0.1 s), "land" (0.1 s) and "hum" (1 s) under content/sounds.
struct AudioFixture {
  TempContent folder;
  Stage fx{folder.root()};

  AudioFixture() {
    add_sound("jump.wav", make_wav(8000, 800));
    add_sound("land.wav", make_wav(8000, 800));
    add_sound("hum.wav", make_wav(8000, 8000));
  }
  void add_sound(const std::string& file, std::string_view bytes) { folder.write("sounds/" + file, bytes); }

  AudioSystem& audio() { return fx.engine().service<AudioSystem>(); }
  RecordingAudioDevice& recording() { return *audio().recording(); }
  AudioSource& source(const std::string& name, const std::string& clip = "jump") {
    AudioSource& s = fx.make(name).add<AudioSource>();
    s.clip = SoundClip(clip);
    return s;
  }
};

}  // namespace torvund::testing
