/*
 * Builds the file in memory purely by appending, so the order of calls in encode_wav is the byte
 * layout. The helpers split numbers by shifting, which gives little-endian output whatever the
 * host's byte order.
 */
#include "tools/synth/wav_writer.hpp"

#include <string_view>

namespace torvund::synth {
namespace {

void put(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}
void put_u16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xffu));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xffu));
}
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Low half first: 44100 (0xAC44) becomes 44 AC 00 00.
  put_u16(out, v & 0xffffu);
  put_u16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> encode_wav(const std::vector<std::int16_t>& samples, int sample_rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sample_rate);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes);
  put(out, "RIFF");
  // Counts what follows this field, the 44 header bytes less the first 8: 100 samples give 236
  // here and 200 in the data chunk.
  put_u32(out, 36 + data_bytes);
  put(out, "WAVE");
  put(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, rate);
  put_u32(out, rate * 2);  // bytes per second
  put_u16(out, 2);         // bytes per frame
  put_u16(out, 16);        // bits per sample
  put(out, "data");
  put_u32(out, data_bytes);
  for (std::int16_t s : samples) put_u16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace torvund::synth
