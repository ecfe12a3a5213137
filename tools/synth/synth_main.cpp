// torvund_synth SOURCE.json OUT.wav
// Plays a sound source (docs/assets.md) into a 16-bit mono WAV file.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/common/output_file.hpp"
#include "tools/synth/score.hpp"
#include "tools/synth/synth.hpp"
#include "tools/synth/wav_writer.hpp"

// Exits with 64 for a wrong argument count, 2 when any step throws a standard exception, and 0 on
// success.
int main(int argc, char** argv) {
  using namespace torvund;
  if (argc != 3) {
    std::fprintf(stderr, "usage: torvund_synth SOURCE.json OUT.wav\n");
    return 64;
  }
  try {
    const std::filesystem::path source = argv[1];
    const auto score =
        synth::parse_score(tools::read_text_file(source, std::uintmax_t{4} * 1024 * 1024), source.string());
    // The whole file is rendered and encoded in memory before writing starts, so a score that
    // fails to parse or render leaves an existing output as it was.
    tools::write_file_atomically(argv[2], synth::encode_wav(synth::render(score), score.sample_rate));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  return 0;
}
