// The engine's frame against the size of the scene, not its shape: 3,000 objects each with a
// component that has every moment and a renderer a camera sees, chained each under the
// previous one, against the same 3,000 side by side, every frame built for drawing. ratio =
// chain / flat; 1 means the depth costs nothing (asking whether an object is active once
// walked the whole chain above it).
#include <chrono>
#include <string_view>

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

}  // namespace
}  // namespace torvund
