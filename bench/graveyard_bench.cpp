// A long night in the graveyard: the shipped stage with its countdown held far off, the hero
// kept alive, and `generators` ghost generators (the stage's own plus copies with a short
// rhythm) filling the cemetery for two minutes of frames. Reported: time per frame (median,
// p99) over the last ten seconds as a share of the 16.7 ms frame, and the copies made.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_registry.hpp"
#include "game_state/life_system.hpp"
#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"
#include "stage_events/cronometer_graveyard.hpp"
#include "stage_events/gen_objects.hpp"

namespace torvund {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;

ComponentRegistry graveyard_registry() {
  ComponentRegistry r;
  register_all_components(r);
  return r;
}

void BM_LongGraveyardNight(benchmark::State& state) {
  const int extra = static_cast<int>(state.range(0));
  double median = 0.0;
  double p99 = 0.0;
  int ghosts = 0;
  for (auto _ : state) {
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
    std::vector<double> t;
    for (int f = 0; f < 120 * 60; ++f) {
      LifeSystem::lifeNumbers = 3;  // the night goes on however many ghosts reach the hero
      const auto a = Clock::now();
      engine.run_frame(1.0 / 60.0);
      if (f >= 110 * 60) t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    }
    std::sort(t.begin(), t.end());
    median = t[t.size() / 2];
    p99 = t[std::min(t.size() - 1, t.size() * 99 / 100)];
    ghosts = 0;
    for (const auto& o : engine.world().objects()) ghosts += !o->removed() && o->name().rfind("GhostGraveyard", 0) == 0;
    state.SetIterationTime(median / 1000.0);
  }
  state.counters["ghosts"] = ghosts;
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["share_median"] = median / kFrameMs;
  state.counters["share_p99"] = p99 / kFrameMs;
}
BENCHMARK(BM_LongGraveyardNight)
    ->ArgName("generators")
    ->Arg(0)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvund
