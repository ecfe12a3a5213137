#pragma once

#include <cstdint>
#include <vector>

namespace torvund::synth {

// A RIFF/WAVE file of 16-bit little-endian PCM, mono: the 44-byte header (a "fmt " chunk of
// 16 bytes and a "data" chunk) followed by the samples.
std::vector<std::uint8_t> encode_wav(const std::vector<std::int16_t>& samples, int sample_rate);

}  // namespace torvund::synth
