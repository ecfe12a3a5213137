/*
 * Walks the arguments once from left to right, filling an Options and stopping at the first bad
 * one. Rules that tie options together wait until after the loop, because options may come in any
 * order. A bad line comes back as error text in the result, and the options beside it may then be
 * only partly filled. When an option that takes a value is repeated, the last one wins.
 */
#include "app/options.hpp"

#include <algorithm>
#include <charconv>

namespace torvund {
namespace {

// Accepts only text that is a number to its last character: from_chars must succeed and also stop
// at the end. So "12x", " 12", "+5" and empty text fail, as does a value too large for T, and "-1"
// when T is unsigned.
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
         "  --trace FILE            headless: write the game state after every frame, a JSON line each\n"
         "  --trace-objects A,B     only the objects of these names (and the game-wide state)\n"
         "  --soak SECONDS          headless: random seeded input through every scene, memory watched\n"
         "  --settings FILE         use this settings file instead of the user's\n"
         "  --seed N                seed the random numbers (default 1)\n"
         "  --content DIR           load the game's content from DIR\n"
         "  --device KIND           desktop (default), console or handheld\n"
         "  --watch                 with --scene: load the scene again whenever its files change\n"
         "  --fullscreen | --windowed\n"
         "  --screenshot FILE --at-frame N   write a PNG of frame N\n"
         "  --help, --version\n";
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the next argument and takes it whatever it looks like, so "--scene --watch"
    // asks for a scene named "--watch". `a` still refers to the option itself afterwards, which
    // the error texts and comparisons below rely on. On false the error is already set and the
    // caller only has to return.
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
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--windowed") {
      // Stored as false rather than left unset, so it overrides the player's fullscreen setting.
      o.fullscreen = false;
    } else if (a == "--frames" || a == "--at-frame") {
      if (!value(v)) return r;
      long long n = 0;
      // Zero passes and counts as given: "--headless --frames 0" is accepted and runs no frame.
      if (!parse_number(v, n) || n < 0) {
        r.error = a + ": '" + v + "' is not a frame count";
        return r;
      }
      (a == "--frames" ? o.frames : o.screenshot_frame) = n;
    } else if (a == "--soak") {
      if (!value(v)) return r;
      long long n = 0;
      if (!parse_number(v, n) || n <= 0) {
        r.error = "--soak: '" + v + "' is not a number of seconds";
        return r;
      }
      o.soak_seconds = n;
      // Set here so the checks after the loop see a soak as headless, which lets --trace go with
      // it.
      o.headless = true;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint64_t n = 0;
      if (!parse_number(v, n)) {
        r.error = "--seed: '" + v + "' is not a whole number";
        return r;
      }
      o.seed = n;
    } else if (a == "--device") {
      if (!value(v)) return r;
      const auto kind = device_kind_named(v);
      if (!kind) {
        r.error = "--device: '" + v + "' is not desktop, console or handheld";
        return r;
      }
      o.device = *kind;
    } else if (a == "--trace" || a == "--trace-objects") {
      if (!value(v)) return r;
      if (a == "--trace") {
        o.trace_file = v;
      } else {
        o.trace_objects.clear();
        std::size_t start = 0;
        // Cuts at each comma and skips empty pieces. For "A,,B" start goes 0, 2, 3: it takes A,
        // then nothing, then B. The min turns "no comma left" into the text's length, 4, so start
        // becomes 5 and the loop ends. Text with no names in it leaves the list empty, which keeps
        // all objects.
        while (start <= v.size()) {
          const std::size_t comma = std::min(v.find(',', start), v.size());
          if (comma > start) o.trace_objects.push_back(v.substr(start, comma - start));
          start = comma + 1;
        }
      }
    } else if (a == "--scene" || a == "--input" || a == "--record" || a == "--dump" || a == "--settings" ||
               a == "--content" || a == "--screenshot") {
      if (!value(v)) return r;
      if (a == "--scene")
        o.scene = v;
      else if (a == "--input")
        o.input_file = v;
      else if (a == "--record")
        o.record_file = v;
      else if (a == "--dump")
        o.dump_file = v;
      else if (a == "--settings")
        o.settings_file = v;
      else if (a == "--content")
        o.content_dir = v;
      else
        o.screenshot_file = v;
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  // Without --frames a soak gets 60 frames a second, so --soak 10 runs 600. This has to come
  // before the next check, which would otherwise refuse it for lacking a frame count.
  if (o.soak_seconds && !o.frames) o.frames = *o.soak_seconds * 60;
  if (o.headless && !o.frames && !o.help && !o.version) r.error = "--headless needs --frames N";
  // From here on a check sets its message only while the error is still empty, so the first
  // problem found is the one reported.
  if (o.trace_file && !o.headless && !r.error.size()) r.error = "--trace needs --headless";
  if (o.watch && !o.scene && !r.error.size()) r.error = "--watch needs --scene NAME";
  if (o.watch && (o.input_file || o.record_file || o.soak_seconds) && !r.error.size())
    r.error = "--watch cannot go with --input, --record or --soak (a scene loaded again does not replay)";
  // The headless loop reads the frame number whenever a screenshot file is named, so one must not
  // arrive without the other.
  if (o.screenshot_file.has_value() != o.screenshot_frame.has_value() && !r.error.size())
    r.error = "--screenshot FILE and --at-frame N go together";
  return r;
}

}  // namespace torvund
