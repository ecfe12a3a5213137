// The game's own budget, each figure against a baseline measured in the same run:
//  - the busiest shipped stage, headless: time per frame (median, p99) as a share of the
//    16.7 ms frame;
//  - the same stage with ten times its moving bodies (enemies; their bullets follow): the ratio
//    to the stage as shipped shows how cost grows;
//  - drawing with SDL's software renderer: the engine's whole path (frame built from the scene,
//    painted) against raw SDL_RenderCopy of the same sprites, and sprites per 60 fps frame;
//  - start-up to the first drawn frame of the title and a stage load, in frames of 16.7 ms;
//  - peak memory of the game binary on the busiest stage against the bare binary.
// The busiest stage is found, not named: the playable scene of the build order with the most
// bodies after two seconds, so a new stage joins by being busier.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/game_registry.hpp"
#include "platform/backend/sdl_painter.hpp"
#include "platform/content/content_library.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/frame_builder.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

ComponentRegistry registry() {
  ComponentRegistry r;
  register_all_components(r);
  return r;
}

// The shipped content with an engine on one of its scenes.
struct Game {
  ContentLibrary content{TORVUND_CONTENT_DIR, registry()};
  std::unique_ptr<Engine> engine;
  explicit Game(int scene) {
    static_state().reset_all();
    content.load_project();
    engine = std::make_unique<Engine>(content);
    engine->scenes().load_now(scene);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->run_frame(1.0 / 60.0);
  }
  std::size_t bodies() const {
    std::size_t n = 0;
    for (const auto& o : engine->world().objects()) n += o->get<Body>() != nullptr ? 1 : 0;
    return n;
  }
};

struct Busiest {
  int index = -1;
  std::string name;
  std::size_t bodies = 0;
};

// The playable scene with the most bodies after two seconds; scenes that fail to load (names
// the build order keeps for stages not made yet) are passed over.
const Busiest& busiest() {
  static const Busiest found = [] {
    Busiest best;
    ContentLibrary content{TORVUND_CONTENT_DIR, registry()};
    content.load_project();
    const auto& order = content.project().build_order;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (content.scene_index(order[i]) != static_cast<int>(i)) continue;
      try {
        Game g(static_cast<int>(i));
        g.frames(120);
        if (const std::size_t b = g.bodies(); b > best.bodies || best.index < 0)
          best = {static_cast<int>(i), order[i], b};
      } catch (const std::exception&) {
      }
    }
    return best;
  }();
  return found;
}

// Copies every root object of the scene that holds a moving body (not the player's, not the
// camera's) `extra` more times, a little apart: enemies, crates, whatever moves.
void multiply_movers(Game& g, int extra) {
  const auto desc = g.content.scene(g.engine->scenes().active_index());
  std::vector<const ObjectDesc*> movers;
  std::function<bool(const ObjectDesc&)> moves = [&](const ObjectDesc& d) {
    for (const auto& c : d.components) {
      if (c.type->name == Body::kTypeName) return true;
    }
    if (d.base && moves(*d.base)) return true;
    return std::any_of(d.children.begin(), d.children.end(), moves);
  };
  for (const auto& root : desc->roots) {
    if (root.tag != "Player" && root.tag != "MainCamera" && moves(root)) movers.push_back(&root);
  }
  for (int k = 1; k <= extra; ++k) {
    for (const ObjectDesc* d : movers) {
      if (SceneObject* copy = g.engine->world().instantiate_under(*d, nullptr)) {
        copy->set_position(copy->position() + Vec3{0.37f * static_cast<float>(k), 0.5f * static_cast<float>(k), 0.0f});
      }
    }
  }
}

struct FrameTimes {
  double median = 0.0;
  double p99 = 0.0;
};

FrameTimes time_frames(Game& g, int n) {
  std::vector<double> t;
  t.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto a = Clock::now();
    g.engine->run_frame(1.0 / 60.0);
    t.push_back(ms(Clock::now() - a));
  }
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t[std::min(t.size() - 1, t.size() * 99 / 100)]};
}

// range(0): 1 the stage as shipped, 10 with ten times its movers.
void BM_BusiestStage(benchmark::State& state) {
  const Busiest& b = busiest();
  if (b.index < 0) {
    state.SkipWithError("no playable scene");
    return;
  }
  const int times = static_cast<int>(state.range(0));
  FrameTimes base;
  FrameTimes grown;
  std::size_t bodies = 0;
  for (auto _ : state) {
    Game shipped(b.index);
    shipped.frames(60);  // start-up work out of the way
    base = time_frames(shipped, 600);
    Game busy(b.index);
    if (times > 1) multiply_movers(busy, times - 1);
    busy.frames(60);
    bodies = busy.bodies();
    grown = time_frames(busy, 600);
    state.SetIterationTime(grown.median / 1000.0);
  }
  state.SetLabel(b.name);
  state.counters["bodies"] = static_cast<double>(bodies);
  state.counters["median_ms"] = grown.median;
  state.counters["p99_ms"] = grown.p99;
  state.counters["share_median"] = grown.median / kFrameMs;
  state.counters["share_p99"] = grown.p99 / kFrameMs;
  state.counters["ratio"] = grown.median / base.median;  // to the stage as shipped
}
BENCHMARK(BM_BusiestStage)
    ->ArgName("times")
    ->Arg(1)
    ->Arg(10)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A screen of `n` sprites, drawn through the engine and straight through SDL onto the same
// software renderer.
void BM_SoftwareDrawing(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  static_state().reset_all();
  ContentLibrary content{TORVUND_CONTENT_DIR, registry()};
  content.load_project();
  Engine engine(content);
  SceneObject& cam = engine.world().create("Main Camera");
  cam.add<Camera>();
  for (int i = 0; i < n; ++i) {
    SceneObject& o = engine.world().create("Sprite");
    o.set_position({static_cast<float>(i % 40) * 0.4f - 8.0f, static_cast<float>((i / 40) % 25) * 0.4f - 4.5f, 0.0f});
    o.add<SpriteRenderer>().sprite = "coin";
  }
  engine.run_frame(1.0 / 60.0);
  SpriteLibrary& sprites = engine.service<SpriteLibrary>();

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* raw_texture = SDL_CreateTextureFromSurface(renderer, sprites.pixels("coin"));
  const SpriteSheet* sheet = sprites.sheet("coin");
  if (!renderer || !raw_texture || !sheet) {
    state.SkipWithError("no software renderer or no coin sprite");
    return;
  }
  SdlPainter painter(renderer);
  DrawList list;
  double te = 0.0;
  double tr = 0.0;
  long frames = 0;
  for (auto _ : state) {
    const auto a = Clock::now();
    list.clear();
    build_frame(engine, list, kLogicalWidth, kLogicalHeight);
    painter.paint(list, sprites);
    SDL_RenderPresent(renderer);
    const auto b = Clock::now();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect src{0, 0, std::min(sheet->width, 10), sheet->height};
    for (int i = 0; i < n; ++i) {
      const SDL_Rect dst{(i % 40) * 16, ((i / 40) % 25) * 14, 16, 16};
      SDL_RenderCopy(renderer, raw_texture, &src, &dst);
    }
    SDL_RenderPresent(renderer);
    const auto c = Clock::now();
    te += ms(b - a);
    tr += ms(c - b);
    ++frames;
    state.SetIterationTime(ms(b - a) / 1000.0);
  }
  const double per_frame = te / static_cast<double>(frames);
  state.counters["engine_ms"] = per_frame;
  state.counters["raw_ms"] = tr / static_cast<double>(frames);
  state.counters["ratio"] = te / tr;
  state.counters["sprites_at_60fps"] = static_cast<double>(n) * kFrameMs / per_frame;
  state.counters["drawn"] = static_cast<double>(list.item_count());
  SDL_DestroyTexture(raw_texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareDrawing)
    ->ArgName("sprites")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The shipped stage that draws the most, whatever its bodies: the motorcycle road, its ground
// two floors in perspective cut into hundreds of pieces, the scenery streaming past. A frame
// as a player gets it: the update, then the frame built and painted with the software
// renderer, once the road is full of things.
void BM_RoadFrameDrawn(benchmark::State& state) {
  Game g(0);
  const int road = g.content.scene_index("road");
  if (road < 0) {
    state.SkipWithError("no road in the build order");
    return;
  }
  g.engine->scenes().load_now(road);
  g.frames(600);
  SpriteLibrary& sprites = g.engine->service<SpriteLibrary>();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  SdlPainter painter(renderer);
  DrawList list;
  std::vector<double> times;
  for (auto _ : state) {
    const auto a = Clock::now();
    g.frames(1);
    list.clear();
    build_frame(*g.engine, list, kLogicalWidth, kLogicalHeight);
    painter.paint(list, sprites);
    SDL_RenderPresent(renderer);
    const double t = ms(Clock::now() - a);
    times.push_back(t);
    state.SetIterationTime(t / 1000.0);
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["share_median"] = median / kFrameMs;
  state.counters["drawn"] = static_cast<double>(list.item_count());
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_RoadFrameDrawn)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// Start-up to the first drawn frame of the title (build index 0), and a load of the busiest
// stage, both in frames of the 16.7 ms budget.
void BM_StartUpAndStageLoad(benchmark::State& state) {
  double startup = 0.0;
  double load = 0.0;
  long runs = 0;
  for (auto _ : state) {
    const auto a = Clock::now();
    Game title(0);
    title.engine->run_frame(1.0 / 60.0);
    SpriteLibrary& sprites = title.engine->service<SpriteLibrary>();
    DrawList list;
    build_frame(*title.engine, list, kLogicalWidth, kLogicalHeight);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
      SdlPainter painter(renderer);
      painter.paint(list, sprites);
      SDL_RenderPresent(renderer);
    }
    const auto b = Clock::now();
    if (busiest().index >= 0) title.engine->scenes().load_now(busiest().index);
    const auto c = Clock::now();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    startup += ms(b - a);
    load += ms(c - b);
    ++runs;
    state.SetIterationTime(ms(b - a) / 1000.0);
  }
  state.counters["startup_ms"] = startup / static_cast<double>(runs);
  state.counters["startup_frames"] = startup / static_cast<double>(runs) / kFrameMs;
  state.counters["stage_load_ms"] = load / static_cast<double>(runs);
  state.counters["stage_load_frames"] = load / static_cast<double>(runs) / kFrameMs;
}
BENCHMARK(BM_StartUpAndStageLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Peak resident memory of a child running `args`, in bytes; 0 if it failed.
double peak_rss_of(const std::vector<std::string>& args) {
  const pid_t child = ::fork();
  if (child == 0) {
    // Only the memory matters; what the child prints would get into the benchmark's table.
    if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDOUT_FILENO);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return 0.0;
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_PeakMemory(benchmark::State& state) {
  double game = 0.0;
  double bare = 0.0;
  const std::string scene = busiest().index >= 0 ? std::to_string(busiest().index) : "0";
  for (auto _ : state) {
    game = peak_rss_of(
        {TORVUND_BINARY, "--content", TORVUND_CONTENT_DIR, "--headless", "--scene", scene, "--frames", "1800"});
    bare = peak_rss_of({TORVUND_BINARY, "--version"});
  }
  if (game == 0.0 || bare == 0.0) {
    state.SkipWithError("the game binary did not run");
    return;
  }
  state.SetLabel(busiest().name);
  state.counters["peak_MB"] = game / 1e6;
  state.counters["bare_MB"] = bare / 1e6;
  state.counters["ratio"] = game / bare;
  state.counters["share_of_200MB"] = game / 200e6;
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvund
