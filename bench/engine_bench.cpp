// What the engine's own bookkeeping costs a frame, each against a baseline of the same run.
//
// The engine's frame against the size of the scene, not its shape: 3,000 objects each with a
// component that has every moment and a renderer a camera sees, chained each under the
// previous one, against the same 3,000 side by side, every frame built for drawing. ratio =
// chain / flat; 1 means the depth costs nothing (asking whether an object is active once
// walked the whole chain above it).
//
// Finding an object by name, as game code does every frame (each graveyard ghost asks for
// "Contador" and for the open menus), in a scene of n objects: World::find against a walk over
// every object comparing names, which is what it did before it kept an index.
#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_registry.hpp"
#include "platform/backend/headless_backend.hpp"
#include "platform/content/content_library.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund {
namespace {

using Clock = std::chrono::steady_clock;

long g_calls = 0;

class Ticker : public Component {
 public:
  static constexpr std::string_view kTypeName = "BenchTicker";
  void physics_step() override { ++g_calls; }
  void every_frame() override { ++g_calls; }
  void after_frame() override { ++g_calls; }
};

double frames_ms(bool chained, int objects, int frames) {
  static_state().reset_all();
  ComponentRegistry r;
  register_all_components(r);
  ContentLibrary content("/nonexistent", std::move(r));
  Engine engine(content);
  HeadlessBackend drawing;
  engine.set_backend(&drawing);
  engine.world().create("Main Camera").add<Camera>();
  SceneObject* parent = nullptr;
  for (int i = 0; i < objects; ++i) {
    SceneObject& o = engine.world().create("Link", chained ? parent : nullptr);
    o.add<Ticker>();
    o.add<SpriteRenderer>().size = {0.1f, 0.1f};
    parent = &o;
  }
  engine.run_frame(1.0 / 60.0);
  const auto a = Clock::now();
  for (int f = 0; f < frames; ++f) engine.run_frame(1.0 / 60.0);
  const double per_frame = std::chrono::duration<double, std::milli>(Clock::now() - a).count() / frames;
  engine.set_backend(nullptr);
  return per_frame;
}

void BM_DeepChain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double chain = 0.0;
  double flat = 0.0;
  for (auto _ : state) {
    chain = frames_ms(true, n, 120);
    flat = frames_ms(false, n, 120);
    state.SetIterationTime(chain / 1000.0);
  }
  state.counters["chain_ms"] = chain;
  state.counters["flat_ms"] = flat;
  state.counters["ratio"] = chain / flat;
  benchmark::DoNotOptimize(g_calls);
}
BENCHMARK(BM_DeepChain)
    ->ArgName("objects")
    ->Arg(3000)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

SceneObject* find_by_walk(const World& world, std::string_view name) {
  for (const auto& o : world.objects()) {
    if (o->name() == name && !o->removed() && o->active()) return o.get();
  }
  return nullptr;
}

void BM_FindByName(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  static_state().reset_all();
  ComponentRegistry r;
  register_all_components(r);
  ContentLibrary content("/nonexistent", std::move(r));
  Engine engine(content);
  World& world = engine.world();
  // The countdown among the stage's first objects, then the ghosts; the menus are not open.
  for (int i = 0; i < 40; ++i) world.create("Stage" + std::to_string(i));
  world.create("Contador");
  for (int i = 0; i < n; ++i) world.create("GhostGraveyard(Clone)");
  const std::array<std::string_view, 3> asked{"Contador", "MenuGameOver(Clone)", "MenuPausa(Clone)"};
  constexpr int kRounds = 2000;
  std::vector<double> indexed;
  std::vector<double> walked;
  std::size_t found = 0;
  for (auto _ : state) {
    for (const bool index : {true, false}) {
      const auto a = Clock::now();
      for (int k = 0; k < kRounds; ++k) {
        for (const auto name : asked) {
          SceneObject* o = index ? world.find(name) : find_by_walk(world, name);
          benchmark::DoNotOptimize(o);
          found += o != nullptr;
        }
      }
      const double ns = std::chrono::duration<double, std::nano>(Clock::now() - a).count() / (kRounds * 3.0);
      (index ? indexed : walked).push_back(ns);
    }
    state.SetIterationTime(indexed.back() * 1e-9 * kRounds * 3.0);
  }
  std::sort(indexed.begin(), indexed.end());
  std::sort(walked.begin(), walked.end());
  const double i50 = indexed[indexed.size() / 2];
  const double w50 = walked[walked.size() / 2];
  state.counters["index_ns"] = i50;
  state.counters["walk_ns"] = w50;
  state.counters["ratio"] = i50 / w50;
  // What the three look-ups of every object cost a frame, in ms.
  state.counters["frame_ms_index"] = i50 * 3.0 * n * 1e-6;
  state.counters["frame_ms_walk"] = w50 * 3.0 * n * 1e-6;
  if (found != indexed.size() * kRounds * 2) state.SkipWithError("the index and the walk found different objects");
}
BENCHMARK(BM_FindByName)
    ->ArgName("objects")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvund
