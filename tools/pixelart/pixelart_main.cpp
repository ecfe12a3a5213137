// torvund_pixelart SOURCE.txt OUT_DIR
// Turns a pixel-art source into OUT_DIR/NAME.png (every frame in a grid) and OUT_DIR/NAME.json
// (the grid and its frame names, read by the sprite library). The format is in docs/assets.md.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/common/output_file.hpp"
#include "tools/pixelart/pixel_art.hpp"
#include "tools/pixelart/png_writer.hpp"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace torvund;
  if (argc != 3) {
    std::fprintf(stderr, "usage: torvund_pixelart SOURCE.txt OUT_DIR\n");
    return 64;
  }
  try {
    const fs::path source = argv[1];
    const fs::path out_dir = argv[2];
    const std::string name = source.stem().string();
    const auto art =
        pixelart::parse_pixel_art(tools::read_text_file(source, std::uintmax_t{4} * 1024 * 1024), source.string());
    tools::write_file_atomically(out_dir / (name + ".png"), pixelart::encode_png(art.sheet()));
    tools::write_file_atomically(out_dir / (name + ".json"), art.sheet_json());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  return 0;
}
