// torvund_icon SOURCE.txt OUT_DIR NAME SIZE...
// Draws a one-frame pixel-art source (docs/assets.md) as the desktop icon at each SIZE, into
// the hicolor layout: OUT_DIR/SIZExSIZE/apps/NAME.png. Each SIZE is a whole multiple of the
// art's side, enlarged by nearest neighbour.

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/common/output_file.hpp"
#include "tools/common/tool_error.hpp"
#include "tools/icon/icon.hpp"
#include "tools/pixelart/pixel_art.hpp"
#include "tools/pixelart/png_writer.hpp"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace torvund;
  if (argc < 5) {
    std::fprintf(stderr, "usage: torvund_icon SOURCE.txt OUT_DIR NAME SIZE...\n");
    return 64;
  }
  try {
    const fs::path source = argv[1];
    const fs::path out_dir = argv[2];
    const std::string name = argv[3];
    const auto art =
        pixelart::parse_pixel_art(tools::read_text_file(source, std::uintmax_t{1024} * 1024), source.string());
    for (int i = 4; i < argc; ++i) {
      const std::string arg = argv[i];
      int size = 0;
      const auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
      if (ec != std::errc{} || p != arg.data() + arg.size() || size <= 0 || size > pixelart::kMaxSheetSide)
        throw tools::ToolError("'" + arg + "' is not an icon size");
      const std::string folder = arg + "x" + arg;
      tools::write_file_atomically(out_dir / folder / "apps" / (name + ".png"),
                                   pixelart::encode_png(icon::icon_image(art, size, source.string())));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  return 0;
}
