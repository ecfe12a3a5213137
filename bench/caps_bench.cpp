// Files at the documented caps, through the game binary as a player or modder would run it:
// the wall time and the peak memory of the whole run (read, check, build, 60 frames, exit),
// each beside a baseline measured in the same run. Time: nlohmann's own plain parse of the
// same text in this process, the least any reading of it can cost (ratio = run / parse; a
// loader slower than linear shows as a ratio that grows with the file). Memory: the bare
// binary printing its version. Files past a cap are refused with one line and exit code 2; the
// "exit" column says which way each run went. The aim: a few seconds and a few hundred MB at
// most, for every file a loader takes.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/content/content_library.hpp"
#include "platform/content/tiled/tiled_map.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/input/input_script.hpp"
#include "platform/scene/world.hpp"
#include "platform/settings/settings_store.hpp"

namespace torvund {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A content folder of the benchmark's own, made once and removed at exit.
const fs::path& folder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "torvund-caps-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    static const std::string keep = pattern;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(keep, ec);
    });
    return fs::path(pattern);
  }();
  return dir;
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<std::size_t>(fs::file_size(file)), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

// `count` copies of `item(i)` between `head` and `tail`, comma-separated, as long as the text
// stays within `cap` bytes.
std::string list(const std::string& head, std::size_t count, const std::function<std::string(std::size_t)>& item,
                 const std::string& tail, std::size_t cap = SIZE_MAX) {
  std::string out = head;
  for (std::size_t i = 0; i < count; ++i) {
    std::string next = (i ? "," : "") + item(i);
    if (out.size() + next.size() + tail.size() > cap) break;
    out += next;
  }
  return out + tail;
}

struct Run {
  int code = -1;
  double seconds = 0.0;
  double peak_bytes = 0.0;
};

// The game binary with `args`, its output thrown away.
Run run_binary(const std::vector<std::string>& args) {
  const auto start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      if (std::getenv("TORVUND_BENCH_STDERR") == nullptr) ::dup2(null, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  Run r;
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return r;
  r.seconds = seconds(Clock::now() - start);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.peak_bytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  return r;
}

double bare_peak() {
  static const double bytes = run_binary({TORVUND_BINARY, "--version"}).peak_bytes;
  return bytes;
}

// The least reading `file` as JSON can cost: nlohmann's plain parse, no limits, no checks.
// Done in a child of its own: a child's peak memory counts its parent's at the fork, so this
// process stays small for the runs it measures.
double parse_seconds(const fs::path& file) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return 0.0;
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string text = read(file);
    const auto start = Clock::now();
    const auto j = nlohmann::json::parse(text, nullptr, false);
    benchmark::DoNotOptimize(j.is_discarded());
    const double took = seconds(Clock::now() - start);
    (void)!::write(pipe_ends[1], &took, sizeof took);
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  double took = 0.0;
  if (child < 0 || ::read(pipe_ends[0], &took, sizeof took) != static_cast<ssize_t>(sizeof took)) took = 0.0;
  ::close(pipe_ends[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  return took;
}

struct Case {
  const char* name;
  // Writes the files into the content folder; returns the file at the cap (for its size and
  // its parse) and the arguments after the binary's own --content.
  std::function<std::pair<fs::path, std::vector<std::string>>(const fs::path& content)> make;
};

const std::string kProject = R"({"build_order": ["objects", "objects_past", "chain", "chain_past", "checkerboard",
  "checkerboard_past", "tiles", "copies", "empty"], "layers": ["Default", "Ground"]})";

std::vector<std::string> headless(const std::string& scene, int frames = 60) {
  return {"--headless", "--scene", scene, "--frames", std::to_string(frames)};
}

// Templates t0 .. t<count-1>, each placing the next.
void chain(const fs::path& content, const std::string& scene, const std::string& prefix, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::string next =
        i + 1 < count ? R"(, "children": [{"template": ")" + prefix + std::to_string(i + 1) + "\"}]" : "";
    write(content / "templates" / (prefix + std::to_string(i) + ".json"),
          R"({"name": ")" + prefix + std::to_string(i) + "\"" + next + "}");
  }
  write(content / "scenes" / (scene + ".json"), R"({"objects": [{"template": ")" + prefix + "0\"}]}");
}

// A map of one solid layer: every tile when `all`, otherwise every other one like a
// checkerboard, so that no two can share a collider.
std::string solid_map(int width, int height, bool all) {
  std::string data = "[";
  for (int i = 0; i < width * height; ++i)
    data += (i ? "," : "") + std::string(all || ((i % width) + (i / width)) % 2 == 0 ? "1" : "0");
  data += "]";
  return R"({"type": "map", "orientation": "orthogonal", "width": )" + std::to_string(width) + R"(, "height": )" +
         std::to_string(height) + R"(, "tilewidth": 16, "tileheight": 16,
    "tilesets": [{"firstgid": 1, "name": "solid", "tilewidth": 16, "tileheight": 16, "tilecount": 1, "columns": 1,
      "image": "../sprites/solid.png", "imagewidth": 16, "imageheight": 16,
      "tiles": [{"id": 0, "properties": [{"name": "solid", "type": "bool", "value": true}]}]}],
    "layers": [{"type": "tilelayer", "name": "Ground", "width": )" +
         std::to_string(width) + R"(, "height": )" + std::to_string(height) + R"(, "data": )" + data + "}]}";
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"scene_65536_objects",
       [](const fs::path& c) {
         const fs::path f = c / "scenes/objects.json";
         write(f, list(R"({"objects": [)", ContentLibrary::kMaxSceneObjects,
                       [](std::size_t i) {
                         return R"({"name": "Crate )" + std::to_string(i) + R"(", "position": [)" +
                                std::to_string(i % 256) + ", " + std::to_string(i / 256) +
                                R"(], "components": [{"type": "Spinner", "degreesPerSecond": 90}]})";
                       },
                       "]}"));
         return std::pair{f, headless("objects")};
       }},
      {"scene_16MiB_of_empty_objects",
       [](const fs::path& c) {
         const fs::path f = c / "scenes/objects_past.json";
         write(f, list(R"({"objects": [)", SIZE_MAX, [](std::size_t) { return std::string("{}"); }, "]}",
                       ContentLibrary::kMaxFileBytes));
         return std::pair{f, headless("objects_past")};
       }},
      {"templates_16_deep",
       [](const fs::path& c) {
         chain(c, "chain", "deep", ContentLibrary::kMaxTemplateNesting);
         return std::pair{c / "templates/deep0.json", headless("chain")};
       }},
      {"templates_5000_deep",
       [](const fs::path& c) {
         chain(c, "chain_past", "t", 5000);
         return std::pair{c / "templates/t0.json", headless("chain_past")};
       }},
      {"map_131072_colliders",
       [](const fs::path& c) {
         const fs::path f = c / "scenes/checkerboard.tmj";
         write(f, solid_map(512, 512, false));
         return std::pair{f, headless("checkerboard")};
       }},
      {"map_past_the_collider_cap",
       [](const fs::path& c) {
         const fs::path f = c / "scenes/checkerboard_past.tmj";
         write(f, solid_map(1024, 1024, false));
         return std::pair{f, headless("checkerboard_past")};
       }},
      {"map_2^20_tiles_merged",
       [](const fs::path& c) {
         const fs::path f = c / "scenes/tiles.tmj";
         write(f, solid_map(1024, 1024, true));
         return std::pair{f, headless("tiles")};
       }},
      {"input_64MiB",
       [](const fs::path& c) {
         const fs::path f = c.parent_path() / "input.json";
         write(f, list(R"({"events": [)", SIZE_MAX,
                       [](std::size_t i) {
                         return R"({"frame":)" + std::to_string(i / 2 + 1) + R"(,"key":"A","down":)" +
                                (i % 2 ? "false" : "true") + "}";
                       },
                       "]}", InputScript::kMaxFileBytes));
         auto args = headless("empty");
         args.insert(args.end(), {"--input", f.string()});
         return std::pair{f, args};
       }},
      {"settings_1MiB",
       [](const fs::path& c) {
         const fs::path f = c.parent_path() / "settings.json";
         write(f, list(R"({"version": 1, "ints": {"a": 1}, "floats": {}, "notes": [)", SIZE_MAX,
                       [](std::size_t) { return std::string("{}"); }, "]}", SettingsStore::max_file_bytes));
         auto args = headless("empty");
         args.insert(args.end(), {"--settings", f.string()});
         return std::pair{f, args};
       }},
      {"bindings_1MiB",
       [](const fs::path& c) {
         const fs::path f = c / "input/bindings.json";
         write(f, list(R"({"version": 1, "buttons": {"Jump": {"keys": [)", SIZE_MAX,
                       [](std::size_t) { return std::string("\"Space\""); }, "]}}}", Bindings::kMaxFileBytes));
         const fs::path script = c.parent_path() / "press.json";
         write(script, R"({"events": [{"frame": 1, "button": "Jump", "down": true}]})");
         auto args = headless("empty");
         args.insert(args.end(), {"--input", script.string()});
         return std::pair{f, args};
       }},
      {"template_copying_itself",
       [](const fs::path& c) {
         const fs::path f = c / "templates/self.json";
         write(f, R"({"name": "Self", "components": [{"type": "IntervalSpawner", "prefab": "self", "interval": 0,
                      "lifetime": 1000, "maxCopies": 1000000}]})");
         write(c / "scenes/copies.json", R"({"objects": [{"template": "self"}]})");
         return std::pair{f, headless("copies", 120)};
       }},
  };
  return all;
}

void BM_FileAtTheCap(benchmark::State& state) {
  (void)bare_peak();  // first, from a process as small as it will be
  const Case& c = cases()[static_cast<std::size_t>(state.range(0))];
  const fs::path content = folder() / "content";
  if (!fs::exists(content / "project.json")) {
    write(content / "project.json", kProject);
    write(content / "scenes/empty.json", R"({"objects": []})");
  }
  const auto [file, args] = c.make(content);
  ::malloc_trim(0);  // the text just written goes back to the system before the child forks
  std::vector<std::string> argv{TORVUND_BINARY, "--content", content.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  Run run;
  for (auto _ : state) {
    run = run_binary(argv);
    state.SetIterationTime(run.seconds);
  }
  const double parse = parse_seconds(file);
  const double file_mb = static_cast<double>(fs::file_size(file)) / 1e6;
  // The bindings file must not stay: every later run would read it.
  if (file.filename() == "bindings.json") fs::remove(file);
  state.SetLabel(c.name);
  state.counters["file_MB"] = file_mb;
  state.counters["exit"] = run.code;
  state.counters["seconds"] = run.seconds;
  // Against a small file the parse is noise, and so would the ratio be.
  if (file_mb >= 0.5) {
    state.counters["parse_seconds"] = parse;
    state.counters["ratio"] = parse > 0.0 ? run.seconds / parse : 0.0;
  }
  state.counters["peak_MB"] = run.peak_bytes / 1e6;
  state.counters["bare_MB"] = bare_peak() / 1e6;
}
BENCHMARK(BM_FileAtTheCap)->DenseRange(0, 10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The player's pad mappings at the 8 MiB cap: distinct pads, so SDL cannot take a shortcut.
// Baseline: reading the file.
void BM_PadMappingsAtTheCap(benchmark::State& state) {
  const fs::path dir = folder() / "data";
  std::string text;
  for (std::size_t i = 0; text.size() < InputDevices::kMaxMappingBytes - 100; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "03000000%024zx,Pad %zu,a:b0,b:b1,platform:Linux,\n", i, i);
    text += line;
  }
  write(dir / "gamecontrollerdb.txt", text);
  double took = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    InputDevices devices{Bindings{}};
    const bool started = devices.start_sdl(dir);
    devices.stop_sdl();
    took = seconds(Clock::now() - start);
    state.SetIterationTime(took);
    if (!started) state.SkipWithError("no controller subsystem");
  }
  const auto start = Clock::now();
  benchmark::DoNotOptimize(read(dir / "gamecontrollerdb.txt").size());
  const double reading = seconds(Clock::now() - start);
  state.SetLabel("gamecontrollerdb_8MiB");
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["seconds"] = took;
  state.counters["read_seconds"] = reading;
  state.counters["ratio"] = reading > 0.0 ? took / reading : 0.0;
}
BENCHMARK(BM_PadMappingsAtTheCap)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace torvund
