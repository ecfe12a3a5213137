#include "app/options.hpp"

#include <charconv>

namespace torvund {
namespace {

template <class T>
bool parse_number(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc{} && p == end;
}

}  // namespace

std::string usage_text() {
  return "usage: torvund [options]\n"
         "  --scene NAME|INDEX      start at a scene of the build order (default: index 0)\n"
         "  --headless              no window, no sound device; frames of exactly 1/60 s\n"
         "  --frames N              run N frames, then exit (required with --headless)\n"
         "  --input FILE            play scripted or recorded input (frame-stamped events)\n"
         "  --record FILE           record this session's input and state hashes to FILE\n"
         "  --dump FILE             at exit write the game state as JSON to FILE\n"
         "  --settings FILE         use this settings file instead of the user's\n"
         "  --seed N                seed the random numbers (default 1)\n"
         "  --content DIR           load the game's content from DIR\n"
         "  --fullscreen | --windowed\n"
         "  --screenshot FILE --at-frame N   write a PNG of frame N\n"
         "  --help, --version\n";
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--windowed") {
      o.fullscreen = false;
    } else if (a == "--frames" || a == "--at-frame") {
      if (!value(v)) return r;
      long long n = 0;
      if (!parse_number(v, n) || n < 0) {
        r.error = a + ": '" + v + "' is not a frame count";
        return r;
      }
      (a == "--frames" ? o.frames : o.screenshot_frame) = n;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint64_t n = 0;
      if (!parse_number(v, n)) {
        r.error = "--seed: '" + v + "' is not a whole number";
        return r;
      }
      o.seed = n;
    } else if (a == "--scene" || a == "--input" || a == "--record" || a == "--dump" || a == "--settings" ||
               a == "--content" || a == "--screenshot") {
      if (!value(v)) return r;
      if (a == "--scene") o.scene = v;
      else if (a == "--input") o.input_file = v;
      else if (a == "--record") o.record_file = v;
      else if (a == "--dump") o.dump_file = v;
      else if (a == "--settings") o.settings_file = v;
      else if (a == "--content") o.content_dir = v;
      else o.screenshot_file = v;
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  if (o.headless && !o.frames && !o.help && !o.version) r.error = "--headless needs --frames N";
  if (o.screenshot_file.has_value() != o.screenshot_frame.has_value() && !r.error.size())
    r.error = "--screenshot FILE and --at-frame N go together";
  return r;
}

}  // namespace torvund
