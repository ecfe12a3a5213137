// Which files and names may become clips: only WAV and Ogg Vorbis, only plain names inside
// content/sounds, checked before any decoder sees the bytes.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/audio/audio_fixture.hpp"

namespace torvund::testing {
namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

// An Ogg page: header, one segment per 255 bytes of `packet`.
std::string ogg_page(unsigned char type, std::int64_t granule, const std::string& packet) {
  std::string out = "OggS";
  out += '\0';
  out += static_cast<char>(type);
  for (int i = 0; i < 8; ++i) out += static_cast<char>((static_cast<std::uint64_t>(granule) >> (8 * i)) & 0xff);
  out += std::string(12, '\0');  // serial, sequence, checksum
  out += static_cast<char>(packet.empty() ? 0 : 1);
  if (!packet.empty()) out += static_cast<char>(packet.size());
  return out + packet;
}

std::string vorbis_id(std::uint32_t rate) {
  std::string p = "\x01vorbis";
  put_u32(p, 0);  // version
  p += '\x01';    // channels
  put_u32(p, rate);
  p += std::string(12, '\0');  // bitrates
  p += "\xb8\x01";             // block sizes, framing
  return p;
}

class ClipFiles : public ::testing::Test, protected AudioFixture {
 protected:
  std::string refusal(const std::string& name) {
    try {
      audio().load(name);
    } catch (const ClipError& e) {
      return e.what();
    }
    return "(loaded)";
  }
};

struct BadFile {
  const char* file;
  std::string bytes;
  const char* says;
};

// `wav` with the little-endian field at `offset` of the format chunk set to `value`.
std::string with_field(std::string wav, std::size_t offset, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    wav[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
  return wav;
}

TEST_F(ClipFiles, RefusesFilesThatAreNotWavOrOggVorbis) {
  const std::string wav = make_wav(8000, 80);
  const std::string ogg = ogg_page(2, 0, vorbis_id(22050)) + ogg_page(4, 44100, "");
  const BadFile cases[] = {
      {"png.wav", "\x89PNG\r\n\x1a\n"s + std::string(64, '\0'), "not a WAV or OGG file"},
      {"empty.wav", "", "not a WAV or OGG file"},
      {"avi.wav", "RIFF\x10\0\0\0AVI LIST"s, "not a WAV or OGG file"},
      {"nodata.wav", wav.substr(0, 36), "no data chunk"},
      // 44 bytes: a header and an empty data chunk, which the mixer would refuse at every play.
      {"silent.wav", make_wav(8000, 0), "holds no sound"},
      {"nofmt.wav", "RIFF\x0c\0\0\0WAVEdata\0\0\0\0"s, "before its format chunk"},
      {"opus.ogg", ogg_page(2, 0, "OpusHead" + std::string(11, '\x01')), "Opus is not supported"},
      {"theora.ogg", ogg_page(2, 0, "\x80theora" + std::string(40, '\0')), "does not start with a Vorbis stream"},
      // Each kind meets only its own decoder, so the name has to say what the bytes are.
      {"ogg_inside.wav", ogg, "named .wav but holds Ogg"},
      {"wav_inside.ogg", wav, "named .ogg but holds WAV"},
      // Header fields are checked before a decoder trusts them.
      {"nine_channels.wav", with_field(wav, 22, 9, 2), "9 channels; sounds have 1 to 8"},
      {"slow.wav", with_field(wav, 24, 100, 4), "sample rate 100 Hz is outside 1000..384000"},
      {"no_byte_rate.wav", with_field(wav, 28, 0, 4), "no byte rate"},
      {"fast.ogg", ogg_page(2, 0, vorbis_id(1000000)), "sample rate 1000000 Hz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    add_sound(c.file, c.bytes);
    const std::string why = refusal(c.file);
    EXPECT_THAT(why, HasSubstr(c.says));
    EXPECT_THAT(why, HasSubstr(c.file));  // names the file
  }
}

// A byte rate of 20 makes 160 bytes a clip of 8 s; one of 2 makes it 80 s, which would be
// decoded whole at the device's rate: refused as an effect, as it says.
TEST_F(ClipFiles, EffectsLongerThanTheCapAreRefusedBeforeDecoding) {
  add_sound("short.wav", with_field(make_wav(8000, 80), 28, 20, 4));
  add_sound("long.wav", with_field(make_wav(8000, 80), 28, 2, 4));
  EXPECT_EQ(refusal("short"), "(loaded)");
  const std::string why = refusal("long");
  EXPECT_THAT(why, HasSubstr("long.wav: plays 80.0 s; an effect is decoded whole and may play at most 60 s"));
  // The header check alone still takes it: music streams.
  EXPECT_NO_THROW(probe_clip(locate_clip(folder.path / "sounds", "long"), "long"));
}

TEST_F(ClipFiles, RefusesNamesThatLeaveTheSoundsFolder) {
  // Real files where an unchecked name would lead.
  write_file(folder.path / "secret.wav", make_wav(8000, 80));
  write_file(folder.path / "sounds" / ".hidden.wav", make_wav(8000, 80));
  for (const char* name : {"../secret", "/etc/passwd", "sub/../../secret", ".hidden", "", "a\\b"}) {
    SCOPED_TRACE(name);
    EXPECT_THAT(refusal(name), HasSubstr("is not a plain sound name"));
  }
  std::filesystem::create_symlink(folder.path / "secret.wav", folder.path / "sounds" / "link.wav");
  EXPECT_THAT(refusal("link"), HasSubstr("leads outside the sounds folder"));
}

TEST_F(ClipFiles, FindsTheFileAndItsLengthFromTheHeader) {
  // A LIST chunk of odd size before the data: chunks are padded to even sizes.
  std::string tagged = make_wav(8000, 2000);
  std::string list = "LIST";
  put_u32(list, 5);
  list += std::string("INFOx") + '\0';
  tagged.insert(36, list);
  add_sound("tagged.wav", tagged);
  add_sound("sub/theme.ogg", ogg_page(2, 0, vorbis_id(22050)) + ogg_page(4, 44100, ""));  // 2 s

  struct Found {
    const char* name;
    ClipFormat format;
    double seconds;
  };
  for (const Found& f : {Found{"jump", ClipFormat::wav, 0.1}, Found{"jump.wav", ClipFormat::wav, 0.1},
                         Found{"tagged", ClipFormat::wav, 0.25}, Found{"sub/theme", ClipFormat::ogg, 2.0}}) {
    SCOPED_TRACE(f.name);
    const auto clip = audio().load(f.name);
    EXPECT_EQ(clip->info.format, f.format);
    EXPECT_NEAR(clip->info.seconds, f.seconds, 1e-9);
  }
  EXPECT_THAT(refusal("jump.mp3"), HasSubstr("no .wav or .ogg file"));
  EXPECT_THAT(refusal("nothere.ogg"), HasSubstr("file not found"));
}

// A content folder with one scene holding an AudioSource with `clip_json` as its clip.
void write_scene(const std::filesystem::path& root, const std::string& clip_json) {
  write_file(root / "project.json", R"({"build_order": ["s"]})");
  write_file(root / "scenes" / "s.json", R"({"objects": [{"name": "Radio", "components": [
      {"type": "AudioSource", "clip": )" + clip_json +
                                             R"(, "loop": true, "volume": 0.5, "playOnStart": true}]}]})");
}

TEST(AudioContent, AClipFieldNamesASoundAndRefusesPathsAtLoad) {
  TempFolder good;
  write_file(good.path / "sounds" / "radio.wav", make_wav(8000, 800));
  write_scene(good.path, R"("radio")");
  ContentFixture c(good.path);
  c.frames(1);
  const auto events = c.engine->service<AudioSystem>().recording()->events_of("Radio");
  EXPECT_THAT(summary(events), ::testing::ElementsAre("play radio loop 0.5"));

  TempFolder bad;
  write_scene(bad.path, R"("../radio")");
  try {
    ContentFixture broken(bad.path);
    FAIL() << "loaded a clip named ../radio";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("field 'clip'"));
    EXPECT_THAT(e.what(), HasSubstr("not a plain name"));
  }
}

}  // namespace
}  // namespace torvund::testing
