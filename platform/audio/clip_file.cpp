/*
 * Finds a sound's file in a folder and reads from its header the format and playing length,
 * decoding nothing. The steps build on one another: locate_clip turns a name into a path,
 * probe_clip fills a ClipInfo from that path, and check_effect_clip judges the length stored
 * there. probe_clip picks the WAV or the Ogg reader by the first bytes of the file, then holds the
 * extension against them. Both readers fetch bytes through read_at, so a truncated file shows up
 * as a short buffer, and a rejected file ends in a thrown ClipError.
 */
#include "platform/audio/clip_file.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/content/content_library.hpp"

namespace torvund {
namespace fs = std::filesystem;
namespace {

// Bytes 44 AC 00 00 give 0x44 + 0xAC * 256 = 44100. Each byte is widened before its shift, since a
// top byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t u32le(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t u16le(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Built from the highest byte down in an unsigned value, so the shifts are well defined. Eight FF
// bytes come out as -1, which ogg_seconds treats as no known length.
std::int64_t i64le(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<std::int64_t>(v);
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Reads up to `n` bytes at `offset`; fewer at the end of the file.
std::vector<unsigned char> read_at(std::ifstream& in, std::uintmax_t offset, std::size_t n) {
  std::vector<unsigned char> buf(n);
  // A read that ran into the end of the file leaves the stream failed, and seekg would then do
  // nothing; clearing first makes each call independent of the last.
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(n));
  // Callers must check the size they get back before indexing: it is what was read, not what was
  // asked for.
  buf.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return buf;
}

// Being noreturn lets wav_seconds and probe_clip end a branch here without a value to return.
[[noreturn]] void refuse(const fs::path& file, const std::string& what) {
  throw ClipError(file.string() + ": " + what);
}

void check_stream(const fs::path& file, unsigned channels, std::uint32_t rate) {
  if (channels == 0 || channels > static_cast<unsigned>(kMaxClipChannels))
    refuse(file, std::to_string(channels) + " channels; sounds have 1 to " + std::to_string(kMaxClipChannels));
  if (rate < kMinClipRate || rate > kMaxClipRate)
    refuse(file, "sample rate " + std::to_string(rate) + " Hz is outside " + std::to_string(kMinClipRate) + ".." +
                     std::to_string(kMaxClipRate));
}

// Walks the RIFF chunks for "fmt " and "data". Writers that stream may leave the data size
// at its maximum, so it is clamped to what the file holds.
double wav_seconds(std::ifstream& in, const fs::path& file, std::uintmax_t size, ClipInfo& info) {
  std::uint32_t byte_rate = 0;
  std::uint16_t frame_bytes = 1;
  bool have_fmt = false;
  // The first chunk follows "RIFF", the 4-byte file size and "WAVE".
  std::uintmax_t offset = 12;
  // The cap bounds the reads spent on a file made of many tiny chunks. The size test keeps a whole
  // 8-byte chunk header inside the file, which the subtraction for the data chunk below relies on.
  for (int chunk = 0; chunk < 256 && offset + 8 <= size; ++chunk) {
    const auto head = read_at(in, offset, 8);
    if (head.size() < 8) break;
    const std::uintmax_t length = u32le(head.data() + 4);
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      const auto fmt = read_at(in, offset + 8, 16);
      // Both the claimed length and the bytes really read must cover the 16 fixed bytes, as the
      // fields below are taken at offsets 2 to 13.
      if (length < 16 || fmt.size() < 16) refuse(file, "WAV format chunk is truncated");
      const std::uint16_t channels = u16le(fmt.data() + 2);
      const std::uint32_t rate = u32le(fmt.data() + 4);
      byte_rate = u32le(fmt.data() + 8);
      // At least 1, so an empty data chunk is still refused below when the header gives a frame
      // size of 0.
      frame_bytes = std::max<std::uint16_t>(u16le(fmt.data() + 12), 1);
      if (channels == 0 || rate == 0) refuse(file, "WAV format chunk names no channels or no sample rate");
      check_stream(file, channels, rate);
      if (byte_rate == 0) refuse(file, "WAV format chunk names no byte rate");
      have_fmt = true;
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      if (!have_fmt) refuse(file, "WAV data chunk comes before its format chunk");
      // For example, a 1044-byte file with its data header at 36 holds 1044 - 44 = 1000 bytes of
      // sound, even if the chunk claims 0xFFFFFFFF.
      const std::uintmax_t held = std::min(length, size - (offset + 8));
      if (held < length) {
        // Chunks start at 12 or later, so this position cannot be 0, the value that means the
        // length is true.
        info.wav_length_field = offset + 4;
        info.wav_held = static_cast<std::uint32_t>(held);
      }
      // SDL_mixer loads such a file but refuses every play of it.
      if (held < frame_bytes) refuse(file, "WAV file holds no sound (its data chunk has no whole sample frame)");
      // 88200 bytes at 176400 bytes per second play for 0.5 s.
      return byte_rate > 0 ? static_cast<double>(held) / byte_rate : -1.0;
    }
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14. The 64-bit offset keeps a huge claimed length
    // from wrapping back into the file; it ends the loop instead.
    offset += 8 + length + (length & 1u);  // chunks are padded to even sizes
  }
  refuse(file, have_fmt ? "WAV file has no data chunk" : "WAV file has no format chunk");
}

// The sample rate comes from the identification header, the length from the granule
// position of the last page (samples per channel so far).
double ogg_seconds(std::ifstream& in, const fs::path& file, std::uintmax_t size,
                   const std::vector<unsigned char>& head) {
  if (head.size() < 28 || head[4] != 0) refuse(file, "Ogg page header is truncated or of an unknown version");
  // Byte 26 counts the entries of the segment table, which lies between the 27 fixed bytes and the
  // packet. With one entry the packet starts at 28, and the 16 bytes needed from it end at 44.
  const std::size_t packet = 27 + std::size_t{head[26]};
  if (head.size() < packet + 16) refuse(file, "Ogg first page is truncated");
  const unsigned char* p = head.data() + packet;
  if (std::memcmp(p, "OpusHead", 8) == 0) refuse(file, "Ogg Opus is not supported; use Ogg Vorbis");
  if (p[0] != 1 || std::memcmp(p + 1, "vorbis", 6) != 0) refuse(file, "Ogg file does not start with a Vorbis stream");
  const std::uint32_t rate = u32le(p + 12);
  if (rate == 0) refuse(file, "Vorbis header names no sample rate");
  check_stream(file, p[11], rate);

  // An Ogg page is at most 65307 bytes, so a final page of any size fits in this window and long
  // files need not be read through.
  const std::uintmax_t tail_size = std::min<std::uintmax_t>(size, 64 * 1024);
  const auto tail = read_at(in, size - tail_size, static_cast<std::size_t>(tail_size));
  // Searches backwards so the last page is met first. A tail of 100 bytes starts at 86, where the
  // granule's last byte is at 86 + 13 = 99, still inside the buffer.
  for (std::size_t i = tail.size() >= 14 ? tail.size() - 13 : 0; i-- > 0;) {
    if (std::memcmp(tail.data() + i, "OggS", 4) == 0 && tail[i + 4] == 0) {
      const std::int64_t granule = i64le(tail.data() + i + 6);
      // A granule of 441000 at 44100 Hz is 10 s. Zero or negative leaves the length unknown.
      return granule > 0 ? static_cast<double>(granule) / rate : -1.0;
    }
  }
  return -1.0;
}

}  // namespace

// The name is checked before it is joined to the folder, so no path is built from one that
// is_safe_name rejects.
fs::path locate_clip(const fs::path& sounds_dir, std::string_view name) {
  if (!ContentLibrary::is_safe_name(name))
    throw ClipError("sound '" + std::string(name) + "' is not a plain sound name");
  std::vector<fs::path> candidates;
  if (ends_with(name, ".wav") || ends_with(name, ".ogg")) {
    candidates.push_back(sounds_dir / std::string(name));
  } else {
    // Order decides: when both files exist, the .wav is used.
    candidates.push_back(sounds_dir / (std::string(name) + ".wav"));
    candidates.push_back(sounds_dir / (std::string(name) + ".ogg"));
  }
  std::error_code ec;
  for (const auto& file : candidates) {
    if (!fs::is_regular_file(file, ec)) continue;
    // A link inside the sounds folder must not lead out of it.
    const fs::path real = fs::weakly_canonical(file, ec);
    const fs::path base = fs::weakly_canonical(sounds_dir, ec);
    if (!ec) {
      // With links resolved on both sides, a target beside the folder gives a relative path
      // beginning with "..", while one inside it gives just the remaining path.
      const auto rel = real.lexically_relative(base);
      if (rel.empty() || *rel.begin() == "..") refuse(file, "leads outside the sounds folder");
    }
    // The path as joined, not the resolved one, so the extension checked by probe_clip is that of
    // the name in the sounds folder.
    return file;
  }
  throw ClipError((sounds_dir / std::string(name)).string() +
                  (candidates.size() == 1 ? ": file not found" : ": no .wav or .ogg file of that name"));
}

ClipInfo probe_clip(const fs::path& file, std::string name) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) refuse(file, "cannot read: " + ec.message());
  std::ifstream in(file, std::ios::binary);
  if (!in) refuse(file, "cannot open");
  // Enough for the longest first-page header: 27 + 255 table bytes + 16 of the packet is 298.
  const auto head = read_at(in, 0, 4096);

  ClipInfo info;
  info.name = std::move(name);
  info.file = file;
  const std::string extension = file.extension().string();
  if (head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WAVE", 4) == 0) {
    if (extension == ".ogg") refuse(file, "named .ogg but holds WAV; rename it .wav");
    info.format = ClipFormat::wav;
    // info is passed along because a clamped data length is recorded in it as well as used for the
    // seconds.
    info.seconds = wav_seconds(in, file, size, info);
  } else if (head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) {
    if (extension == ".wav") refuse(file, "named .wav but holds Ogg; rename it .ogg");
    info.format = ClipFormat::ogg;
    info.seconds = ogg_seconds(in, file, size, head);
  } else {
    refuse(file, "not a WAV or OGG file (sounds must be RIFF/WAVE or Ogg Vorbis)");
  }
  return info;
}

// An unknown length is negative and so passes the comparison.
void check_effect_clip(const ClipInfo& info) {
  if (info.seconds > kMaxEffectSeconds) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f", info.seconds);
    refuse(info.file, "plays " + std::string(shown) + " s; an effect is decoded whole and may play at most " +
                          std::to_string(static_cast<int>(kMaxEffectSeconds)) + " s (music streams)");
  }
}

}  // namespace torvund
