#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/content/content_error.hpp"

namespace torvund {

// A sound file that cannot be used: a bad name, no such file, or not a WAV/OGG file. One
// line naming the file (or the name) and what is wrong.
class ClipError : public ContentError {
 public:
  using ContentError::ContentError;
};

enum class ClipFormat { wav, ogg };

// What the header of a sound file says, read without decoding it.
struct ClipInfo {
  std::string name;            // as content names it: "jump", "music/theme"
  std::filesystem::path file;  // the file found for it
  ClipFormat format = ClipFormat::wav;
  double seconds = -1.0;  // playing length; < 0 when the header does not tell
  // A WAV whose data chunk claims more than the file holds (writers that stream leave it at
  // its maximum): where its length field is and what the file holds. SDL would allocate what
  // the field claims, up to 4 GiB for a file of a few bytes, so it is handed the held length.
  std::uintmax_t wav_length_field = 0;  // 0: the length is true
  std::uint32_t wav_held = 0;
};

// Effects are decoded whole into memory, so their files and their length are capped (the
// decoder widens every sample to the device's format, so a small file of slow 8-bit samples
// could decode to gigabytes); music streams.
inline constexpr std::uintmax_t kMaxEffectFileBytes = 16u * 1024u * 1024u;
inline constexpr double kMaxEffectSeconds = 60.0;
// What a header may claim before anything is decoded.
inline constexpr int kMaxClipChannels = 8;
inline constexpr std::uint32_t kMinClipRate = 1000;
inline constexpr std::uint32_t kMaxClipRate = 384000;

// The file of sound `name` under `sounds_dir`: `name` itself when it ends in .wav or .ogg,
// otherwise name.wav, then name.ogg. The name must pass ContentLibrary::is_safe_name and the
// file must not lead outside the folder. Throws ClipError.
std::filesystem::path locate_clip(const std::filesystem::path& sounds_dir, std::string_view name);

// Reads the header of `file`: RIFF/WAVE with a format and a data chunk, or an Ogg stream
// whose first packet is a Vorbis identification header, with 1..kMaxClipChannels channels at
// kMinClipRate..kMaxClipRate. Anything else throws ClipError, so a PNG renamed .wav is refused
// before any decoder sees it; so is a file whose bytes are of the other kind than its name
// (.wav holding Ogg, .ogg holding WAV), so that each kind only ever meets its own decoder.
ClipInfo probe_clip(const std::filesystem::path& file, std::string name);

// Refuses (ClipError) a clip too long to be decoded whole as an effect; one whose header does
// not tell its length passes on its file size alone.
void check_effect_clip(const ClipInfo& info);

}  // namespace torvund
