// The citadel's spawners left running: the shipped inner keep (its turret and trees fire on
// their own rhythm, its vents while the hero is near) with the hero held by the spinner's
// window and kept alive, plus `extra` more of each spawner kind around him, for three minutes
// of frames. Reported: time per frame (median, p99) over the last
// ten seconds as a share of the 16.7 ms frame, the projectile copies at the end, and the most
// copies seen in the last minute against the most in the first (about 1 when nothing piles up).
#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_registry.hpp"
#include "game_state/life_system.hpp"
#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kMinutes = 3;
// Under the second orbiter, within the spinner's window's reach.
constexpr Vec3 kHeroAt{70.0f, 4.7f, 0.0f};
constexpr std::array kSpawners{"CitadelBoltVent",   "CitadelBoltVentRight", "CitadelSpinnerVent", "CitadelRiserVent",
                               "CitadelSeekerVent", "CitadelSpawner",       "CitadelTree"};

ComponentRegistry citadel_registry() {
  ComponentRegistry r;
  register_all_components(r);
  return r;
}

int projectile_copies(const Engine& engine) {
  int n = 0;
  for (const auto& o : engine.world().objects()) {
    const std::string_view name = o->name();
    n += !o->removed() && name.starts_with("Citadel") && name.ends_with("(Clone)");
  }
  return n;
}

void BM_CitadelSpawners(benchmark::State& state) {
  const int extra = static_cast<int>(state.range(0));
  double median = 0.0;
  double p99 = 0.0;
  int copies = 0;
  double pile_up = 0.0;
  for (auto _ : state) {
    static_state().reset_all();
    ContentLibrary content{TORVUND_CONTENT_DIR, citadel_registry()};
    content.load_project();
    Engine engine(content);
    engine.scenes().load_now(content.scene_index("citadel_2"));
    engine.run_frame(1.0 / 60.0);
    for (int i = 0; i < extra; ++i) {
      for (std::size_t k = 0; k < kSpawners.size(); ++k) {
        const float dx = -4.0f + static_cast<float>((i * 7 + static_cast<int>(k) * 3) % 9);
        const float dy = static_cast<float>(k % 3) * 1.5f + 0.3f;
        const TemplateRef t = content.template_named(kSpawners[k]);
        engine.instantiate(t, kHeroAt + Vec3{dx, dy, 0.0f}, t.desc()->rotation);
      }
    }
    SceneObject* hero = engine.find("Torvund_player");
    std::vector<double> t;
    int first_minute = 0;
    int last_minute = 0;
    const int frames = kMinutes * 60 * 60;
    for (int f = 0; f < frames; ++f) {
      LifeSystem::lifeNumbers = 3;  // the spawners go on however often they reach the hero
      if (hero != nullptr) hero->set_position(kHeroAt);
      const auto a = Clock::now();
      engine.run_frame(1.0 / 60.0);
      if (f >= frames - 10 * 60) t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
      if (f % 30 == 0) {
        const int now = projectile_copies(engine);
        if (f < 60 * 60) first_minute = std::max(first_minute, now);
        if (f >= frames - 60 * 60) last_minute = std::max(last_minute, now);
      }
    }
    std::sort(t.begin(), t.end());
    median = t[t.size() / 2];
    p99 = t[std::min(t.size() - 1, t.size() * 99 / 100)];
    copies = projectile_copies(engine);
    pile_up = first_minute > 0 ? static_cast<double>(last_minute) / first_minute : 0.0;
    state.SetIterationTime(median / 1000.0);
  }
  state.counters["copies"] = copies;
  state.counters["pile_up"] = pile_up;
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["share_median"] = median / kFrameMs;
  state.counters["share_p99"] = p99 / kFrameMs;
}
BENCHMARK(BM_CitadelSpawners)
    ->ArgName("extra")
    ->Arg(0)
    ->Arg(5)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvund
