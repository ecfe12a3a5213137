// A long night in the graveyard: the shipped stage with its countdown held far off, the hero
// kept alive, and `generators` ghost generators (copies of the stage's own with a short
// rhythm) beside the stage's own, filling the cemetery for two minutes of frames. Every ghost
// looks up the countdown ("Contador") and the open menus by name every frame, so this is what
// a name look-up costs when a scene is full. Over the last ten seconds every fourth frame is
// drawn in the game's own formats and the others run headless (the same night, a frame
// apart), reported as p50 and p99, against each other and against the shipped night (no extra
// generators) measured in the same run.
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_registry.hpp"
#include "bench/canvas_backend.hpp"
#include "bench/thread_clock.hpp"
#include "game_state/life_system.hpp"
#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"
#include "stage_events/cronometer_graveyard.hpp"
#include "stage_events/gen_objects.hpp"

namespace torvund {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kNightFrames = 120 * 60;
constexpr int kMeasuredFrames = 10 * 60;

ComponentRegistry graveyard_registry() {
  ComponentRegistry r;
  register_all_components(r);
  return r;
}

struct Night {
  double headless_p50 = 0.0;
  double headless_p99 = 0.0;
  double drawn_p50 = 0.0;
  double drawn_p99 = 0.0;
  int ghosts = 0;
};

double at(std::vector<double>& t, double q) {
  std::sort(t.begin(), t.end());
  return t[std::min(t.size() - 1, static_cast<std::size_t>(q * static_cast<double>(t.size())))];
}

Night play_night(int extra) {
  static_state().reset_all();
  ContentLibrary content{TORVUND_CONTENT_DIR, graveyard_registry()};
  content.load_project();
  Engine engine(content);
  engine.scenes().load_now(content.scene_index("graveyard"));
  engine.run_frame(1.0 / 60.0);
  if (auto* countdown = engine.find("Contador")->get<CronometerGraveyard>()) countdown->TiempoC = 1e6f;
  for (int i = 0; i < extra; ++i) {
    SceneObject& gen = engine.world().create("BenchGhostSpawn");
    gen.set_position({10.0f + static_cast<float>(i % 44), 5.0f + static_cast<float>(i % 5), 0.0f});
    auto& g = gen.add<GenObjects>();
    g.Tipo1 = g.Tipo2 = g.Tipo3 = content.template_named("GhostGraveyard");
    g.IntervalMin = 1.0f;
    g.IntervalMax = 2.0f;
  }
  CanvasBackend canvas;
  std::vector<double> headless;
  std::vector<double> drawn;
  for (int f = 0; f < kNightFrames; ++f) {
    LifeSystem::lifeNumbers = 3;  // the night goes on however many ghosts reach the hero
    const bool measured = f >= kNightFrames - kMeasuredFrames;
    const bool draw = measured && f % 4 == 3;
    engine.set_backend(draw ? &canvas : nullptr);
    const auto a = ThreadClock::now();
    engine.run_frame(1.0 / 60.0);
    const double ms = std::chrono::duration<double, std::milli>(ThreadClock::now() - a).count();
    if (measured) (draw ? drawn : headless).push_back(ms);
  }
  engine.set_backend(nullptr);
  Night n;
  n.headless_p50 = at(headless, 0.5);
  n.headless_p99 = at(headless, 0.99);
  n.drawn_p50 = at(drawn, 0.5);
  n.drawn_p99 = at(drawn, 0.99);
  for (const auto& o : engine.world().objects()) n.ghosts += !o->removed() && o->name().rfind("GhostGraveyard", 0) == 0;
  return n;
}

// The shipped night's drawn p50, for the ratios of the crowded ones; measured first.
double& shipped_drawn_p50() {
  static double v = 0.0;
  return v;
}

void BM_LongGraveyardNight(benchmark::State& state) {
  const int extra = static_cast<int>(state.range(0));
  Night n;
  for (auto _ : state) {
    n = play_night(extra);
    state.SetIterationTime(n.drawn_p99 / 1000.0);
  }
  if (extra == 0) shipped_drawn_p50() = n.drawn_p50;
  state.counters["ghosts"] = n.ghosts;
  state.counters["headless_p50_ms"] = n.headless_p50;
  state.counters["headless_p99_ms"] = n.headless_p99;
  state.counters["drawn_p50_ms"] = n.drawn_p50;
  state.counters["drawn_p99_ms"] = n.drawn_p99;
  state.counters["drawn_over_headless_p50"] = n.drawn_p50 / n.headless_p50;
  if (shipped_drawn_p50() > 0.0) state.counters["p50_over_shipped"] = n.drawn_p50 / shipped_drawn_p50();
  state.counters["share_p99"] = n.drawn_p99 / kFrameMs;
}
BENCHMARK(BM_LongGraveyardNight)
    ->ArgName("generators")
    ->Arg(0)
    ->Arg(20)
    ->Arg(60)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvund
