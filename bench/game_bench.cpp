// What a player's frame costs, each figure against a baseline measured in the same run:
//  - every stage's scripted route (tests/fixtures/scripts/ files that start in the build
//    order, a stage or its title card), played frame by frame headless and again drawn every
//    frame on SDL's software renderer in the game's own formats (FrameCanvas, what a window
//    without a GPU shows): p50 and p99 of the frame, drawn against headless and against the
//    16.7 ms of a 60 Hz frame;
//  - the costliest of those routes (the highest drawn p99) with ten times its enemies;
//  - the whole game's recorded run drawn, and its busiest scene;
//  - sprites drawn through the engine against raw SDL_RenderCopy of the same rectangles;
//  - from outside the process, in a window (an X server: tools/bench.sh starts Xvfb): start-up
//    to the first presented title frame, and a paced run of the costliest route for its share
//    of one core and its peak memory.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/game_registry.hpp"
#include "bench/canvas_backend.hpp"
#include "bench/thread_clock.hpp"
#include "platform/backend/backend.hpp"
#include "platform/backend/frame_canvas.hpp"
#include "platform/backend/sprite_pixels.hpp"
#include "platform/content/content_library.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/input/input_script.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/step_blend.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/frame_builder.hpp"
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

struct Percentiles {
  double p50 = 0.0;
  double p99 = 0.0;
  double mean = 0.0;
  double max = 0.0;
};

Percentiles percentiles(std::vector<double> t) {
  Percentiles p;
  if (t.empty()) return p;
  std::sort(t.begin(), t.end());
  auto at = [&](double q) {
    return t[std::min(t.size() - 1, static_cast<std::size_t>(q * static_cast<double>(t.size())))];
  };
  p.p50 = at(0.5);
  p.p99 = at(0.99);
  p.max = t.back();
  double sum = 0.0;
  for (const double v : t) sum += v;
  p.mean = sum / static_cast<double>(t.size());
  return p;
}

// A scripted route: the stage it starts on and its input.
struct Route {
  std::string name;  // the script's file name without .json
  InputScript script;
  int scene = -1;
  int frames = 0;  // the script's last event, plus a second
};

// The scripts of tests/fixtures/scripts/ that a player could play, by name: those starting on
// a scene of the game's build order (a stage, or the title card before one), not on a test
// scene, which the build order keeps past "options".
const std::vector<Route>& routes() {
  static const std::vector<Route> found = [] {
    std::vector<Route> out;
    ContentLibrary content{TORVUND_CONTENT_DIR, registry()};
    content.load_project();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(TORVUND_TEST_FIXTURES) / "scripts")) {
      if (e.path().extension() == ".json") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    const int tests_from = content.scene_index("options");
    for (const auto& f : files) {
      Route r;
      r.name = f.stem().string();
      r.script = InputScript::load(f);
      if (!r.script.scene) continue;
      r.scene = content.scene_index(*r.script.scene);
      if (r.scene < 0 || (tests_from >= 0 && r.scene > tests_from) || r.script.events.empty()) continue;
      r.frames = static_cast<int>(r.script.events.back().frame) + 60;
      out.push_back(std::move(r));
    }
    return out;
  }();
  return found;
}

// The shipped content with an engine on a route's stage, played by the route's input.
struct Play {
  ContentLibrary content{TORVUND_CONTENT_DIR, registry()};
  std::unique_ptr<Engine> engine;
  std::unique_ptr<ScriptPlayer> player;
  std::uint64_t frame = 0;

  explicit Play(const Route& r) {
    static_state().reset_all();
    content.load_project();
    engine = std::make_unique<Engine>(content, EngineOptions{r.script.seed.value_or(1)});
    engine->scenes().load_now(r.scene);
    player = std::make_unique<ScriptPlayer>(r.script);
  }
  double last_wall_ms = 0.0;
  // One frame: its CPU time in ms (what the frame cost, whatever else the machine ran); its
  // wall time in last_wall_ms.
  double step() {
    ++frame;
    player->feed(frame, engine->input());
    const auto a = Clock::now();
    const auto c = ThreadClock::now();
    engine->run_frame(1.0 / 60.0);
    const double cpu = std::chrono::duration<double, std::milli>(ThreadClock::now() - c).count();
    last_wall_ms = ms(Clock::now() - a);
    return cpu;
  }
};

// Copies every enemy placed in the stage (root objects tagged "Enemy") `extra` more times, a
// little apart, so they spread rather than stack.
std::size_t multiply_enemies(Play& p, int extra) {
  const auto desc = p.content.scene(p.engine->scenes().active_index());
  std::vector<const ObjectDesc*> enemies;
  for (const auto& root : desc->roots) {
    if (root.tag == "Enemy") enemies.push_back(&root);
  }
  std::size_t made = 0;
  for (int k = 1; k <= extra; ++k) {
    for (const ObjectDesc* d : enemies) {
      if (SceneObject* copy = p.engine->world().instantiate_under(*d, nullptr)) {
        const float s = static_cast<float>(k);
        copy->set_position(copy->position() + Vec3{0.37f * s, 0.05f * s, 0.0f});
        ++made;
      }
    }
  }
  return enemies.size() + made;
}

struct RouteCost {
  Percentiles drawn;
  Percentiles headless;
  Percentiles drawn_wall;
  std::size_t enemies = 0;
  std::string ended_in;  // the scene the drawn run ended in: a route that ends where it should was played
};

// Plays the route headless, then drawn; `enemy_copies` more of each enemy in both.
RouteCost measure_route(const Route& r, int enemy_copies) {
  RouteCost cost;
  for (const bool drawn : {false, true}) {
    Play play(r);
    std::unique_ptr<CanvasBackend> canvas;
    if (drawn) {
      canvas = std::make_unique<CanvasBackend>();
      play.engine->set_backend(canvas.get());
    }
    // A route may start on the title card before its stage: the enemies are copied once the
    // first scene that places any is loaded.
    cost.enemies = 0;
    std::vector<double> t;
    std::vector<double> wall;
    t.reserve(static_cast<std::size_t>(r.frames));
    wall.reserve(static_cast<std::size_t>(r.frames));
    for (int f = 0; f < r.frames; ++f) {
      if (enemy_copies > 0 && cost.enemies == 0) cost.enemies = multiply_enemies(play, enemy_copies);
      t.push_back(play.step());
      wall.push_back(play.last_wall_ms);
    }
    play.engine->set_backend(nullptr);
    if (drawn) cost.ended_in = play.engine->scenes().active_name();
    (drawn ? cost.drawn : cost.headless) = percentiles(std::move(t));
    if (drawn) cost.drawn_wall = percentiles(std::move(wall));
  }
  return cost;
}

// Drawn p99 of each route measured so far, for choosing the costliest.
std::map<std::string, double>& drawn_p99s() {
  static std::map<std::string, double> m;
  return m;
}

// The enemies a route's stage places (the scene it starts on, or the one after its title
// card). Read when first asked, not while the program's statics are being made: scenes cannot
// be loaded then.
int placed_enemies(const Route& r) {
  static std::map<std::string, int> known;
  if (const auto it = known.find(r.name); it != known.end()) return it->second;
  ContentLibrary content{TORVUND_CONTENT_DIR, registry()};
  content.load_project();
  int n = 0;
  for (const int scene : {r.scene, r.scene + 1}) {
    if (n > 0) break;
    if (const auto desc = content.scene(scene)) {
      for (const auto& root : desc->roots) n += root.tag == "Enemy" ? 1 : 0;
    }
  }
  return known[r.name] = n;
}

// The route with the highest drawn p99; `with_enemies`: among those whose stage places
// enemies.
const Route* costliest_route(bool with_enemies = false) {
  const Route* best = nullptr;
  double worst = -1.0;
  for (const Route& r : routes()) {
    if (with_enemies && placed_enemies(r) == 0) continue;
    auto& known = drawn_p99s();
    if (!known.contains(r.name)) known[r.name] = measure_route(r, 0).drawn.p99;
    if (known[r.name] > worst) {
      worst = known[r.name];
      best = &r;
    }
  }
  return best;
}

void report_route(benchmark::State& state, const RouteCost& c) {
  state.counters["drawn_p50_ms"] = c.drawn.p50;
  state.counters["drawn_p99_ms"] = c.drawn.p99;
  state.counters["drawn_max_ms"] = c.drawn.max;
  state.counters["drawn_wall_p99_ms"] = c.drawn_wall.p99;
  state.counters["headless_p50_ms"] = c.headless.p50;
  state.counters["headless_p99_ms"] = c.headless.p99;
  state.counters["drawn_over_headless_p99"] = c.drawn.p99 / c.headless.p99;
  state.counters["share_p50"] = c.drawn.p50 / kFrameMs;
  state.counters["share_p99"] = c.drawn.p99 / kFrameMs;
}

void BM_StageRoute(benchmark::State& state, const Route* r) {
  RouteCost c;
  for (auto _ : state) {
    c = measure_route(*r, 0);
    state.SetIterationTime(c.drawn.p99 / 1000.0);
  }
  drawn_p99s()[r->name] = std::max(drawn_p99s()[r->name], c.drawn.p99);
  state.SetLabel(std::to_string(r->frames) + " frames, ends in " + c.ended_in);
  report_route(state, c);
}

// One benchmark per route, named after its script, so a new route joins by being written.
const bool kRoutesRegistered = [] {
  for (const Route& r : routes()) {
    benchmark::RegisterBenchmark(("BM_StageRoute/" + r.name).c_str(), BM_StageRoute, &r)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

// The costliest route whose stage places enemies (the graveyard's come from its generators)
// with ten times its enemies, against the same route as shipped.
void BM_TenTimesTheEnemies(benchmark::State& state) {
  const Route* r = costliest_route(true);
  if (!r) {
    state.SkipWithError("no route");
    return;
  }
  RouteCost shipped;
  RouteCost crowded;
  for (auto _ : state) {
    shipped = measure_route(*r, 0);
    crowded = measure_route(*r, 9);
    state.SetIterationTime(crowded.drawn.p99 / 1000.0);
  }
  state.SetLabel(r->name);
  report_route(state, crowded);
  state.counters["enemies"] = static_cast<double>(crowded.enemies);
  state.counters["p99_over_shipped"] = crowded.drawn.p99 / shipped.drawn.p99;
  state.counters["headless_p99_over_shipped"] = crowded.headless.p99 / shipped.headless.p99;
}
BENCHMARK(BM_TenTimesTheEnemies)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole game in one run (the recorded playthrough's input, title to credits to title),
// drawn every frame: the run's own p50 and p99, its busiest scene (the highest drawn p99 of
// the scenes it passes through) against the frame budget, and the most objects alive at once.
void BM_WholeGame(benchmark::State& state) {
  Route whole;
  whole.name = "whole_game";
  whole.script = InputScript::load(fs::path(TORVUND_TEST_FIXTURES) / "replays" / "whole_game.json");
  whole.scene = 0;
  whole.frames = whole.script.hashes.empty() ? 0 : static_cast<int>(whole.script.hashes.rbegin()->first);
  std::map<std::string, std::vector<double>> by_scene;
  std::vector<double> all;
  std::size_t most = 0;
  std::string most_in;
  std::string ended_in;
  for (auto _ : state) {
    by_scene.clear();
    all.clear();
    Play play(whole);
    CanvasBackend canvas;
    play.engine->set_backend(&canvas);
    for (int f = 0; f < whole.frames; ++f) {
      const double t = play.step();
      const std::string& scene = play.engine->scenes().active_name();
      by_scene[scene].push_back(t);
      all.push_back(t);
      std::size_t alive = 0;
      for (const auto& o : play.engine->world().objects()) alive += o->removed() ? 0 : 1;
      if (alive > most) {
        most = alive;
        most_in = scene;
      }
    }
    play.engine->set_backend(nullptr);
    ended_in = play.engine->scenes().active_name();
    state.SetIterationTime(percentiles(all).p99 / 1000.0);
  }
  std::string busiest;
  Percentiles worst;
  for (auto& [scene, t] : by_scene) {
    const Percentiles p = percentiles(t);
    if (p.p99 > worst.p99) {
      worst = p;
      busiest = scene;
    }
  }
  const Percentiles run = percentiles(all);
  state.SetLabel(std::to_string(whole.frames) + " frames, ends in " + ended_in + "; busiest scene " + busiest +
                 ", most objects in " + most_in);
  state.counters["drawn_p50_ms"] = run.p50;
  state.counters["drawn_p99_ms"] = run.p99;
  state.counters["busiest_p50_ms"] = worst.p50;
  state.counters["busiest_p99_ms"] = worst.p99;
  state.counters["busiest_share_p99"] = worst.p99 / kFrameMs;
  state.counters["busiest_over_run_p99"] = worst.p99 / run.p99;
  state.counters["most_objects"] = static_cast<double>(most);
}
BENCHMARK(BM_WholeGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// `n` ground enemies' sprites (36 px at the game's scale, overlapping on a grid) drawn through
// the engine (the frame built from the scene and painted) and straight through SDL: one
// SDL_RenderCopy per sprite with the rectangles the engine drew, from a texture of the
// canvas's format, onto the same canvas. Timed in the thread's CPU time, like the routes.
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
    o.set_position({static_cast<float>(i % 40) * 0.4f - 8.0f, static_cast<float>((i / 40) % 25) * 0.37f - 4.5f, 0.0f});
    o.add<SpriteRenderer>().sprite = "ground_enemy/walk1";
  }
  engine.run_frame(1.0 / 60.0);
  SpriteLibrary& sprites = engine.service<SpriteLibrary>();
  FrameCanvas canvas(kLogicalWidth, kLogicalHeight);
  SDL_Renderer* renderer = canvas.renderer();
  SpritePixels decoded;
  SDL_Surface* image = SDL_ConvertSurfaceFormat(decoded.get(sprites, "ground_enemy"), FrameCanvas::kFormat, 0);
  SDL_Texture* raw_texture = image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
  if (image) SDL_FreeSurface(image);
  if (!raw_texture) {
    state.SkipWithError("no ground enemy sprite");
    return;
  }
  SDL_SetTextureBlendMode(raw_texture, SDL_BLENDMODE_BLEND);
  DrawList list;
  build_frame(engine, list, kLogicalWidth, kLogicalHeight);
  std::vector<std::pair<SDL_Rect, SDL_Rect>> rects;
  for (const DrawPass& pass : list.passes) {
    for (const DrawItem& item : pass.items) {
      const SDL_Rect src{static_cast<int>(item.src.min.x), static_cast<int>(item.src.min.y),
                         static_cast<int>(item.src.max.x - item.src.min.x),
                         static_cast<int>(item.src.max.y - item.src.min.y)};
      const SDL_Rect dst{static_cast<int>(item.top_left().x), static_cast<int>(item.top_left().y),
                         static_cast<int>(item.bottom_right().x - item.top_left().x),
                         static_cast<int>(item.bottom_right().y - item.top_left().y)};
      rects.emplace_back(src, dst);
    }
  }
  std::vector<double> te;
  std::vector<double> tr;
  for (auto _ : state) {
    // Alternating who goes first, so neither always finds the caches warm from the other.
    const bool engine_first = te.size() % 2 == 0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool engine_turn = (turn == 0) == engine_first;
      const auto a = ThreadClock::now();
      if (engine_turn) {
        list.clear();
        build_frame(engine, list, kLogicalWidth, kLogicalHeight);
        canvas.paint(list, sprites);
      } else {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const auto& [src, dst] : rects) SDL_RenderCopy(renderer, raw_texture, &src, &dst);
        SDL_RenderPresent(renderer);
      }
      (engine_turn ? te : tr).push_back(std::chrono::duration<double, std::milli>(ThreadClock::now() - a).count());
    }
    state.SetIterationTime(te.back() / 1000.0);
  }
  const Percentiles e = percentiles(te);
  const Percentiles r = percentiles(tr);
  state.counters["engine_ms"] = e.p50;
  state.counters["raw_ms"] = r.p50;
  state.counters["ratio"] = e.p50 / r.p50;
  state.counters["sprites_at_60fps"] = static_cast<double>(n) * kFrameMs / e.p50;
  state.counters["drawn"] = static_cast<double>(rects.size());
  SDL_DestroyTexture(raw_texture);
}
BENCHMARK(BM_SoftwareDrawing)
    ->ArgName("sprites")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// How steadily what moves is shown: over the costliest route, every frame in which a moving
// body, or the main camera, stands still (a pose shown twice, as 50 steps a second give on a
// 60 Hz display), where the simulation puts it and where drawing puts it (StepBlend, what
// the frame builder draws with). Moving: it went more than 0.05 units in the last two frames.
void BM_Glide(benchmark::State& state) {
  const Route* r = costliest_route();
  if (!r) {
    state.SkipWithError("no route");
    return;
  }
  struct Track {
    Vec2 sim[2];
    Vec2 drawn;
    int seen = 0;
  };
  long moving = 0;
  long sim_repeats = 0;
  long drawn_repeats = 0;
  long camera_moving = 0;
  long camera_sim_repeats = 0;
  long camera_drawn_repeats = 0;
  for (auto _ : state) {
    Play play(*r);
    std::map<std::uint64_t, Track> tracks;
    auto watch = [](Track& t, Vec2 sim, Vec2 drawn, long& n, long& sim_rep, long& drawn_rep) {
      if (t.seen >= 2 && (sim - t.sim[1]).length() > 0.05f) {
        ++n;
        sim_rep += sim == t.sim[0] ? 1 : 0;
        drawn_rep += drawn == t.drawn ? 1 : 0;
      }
      t.sim[1] = t.sim[0];
      t.sim[0] = sim;
      t.drawn = drawn;
      ++t.seen;
    };
    Track camera;
    for (int f = 0; f < r->frames; ++f) {
      play.step();
      Engine& e = *play.engine;
      StepBlend blend(e);
      for (const auto& o : e.world().objects()) {
        const Body* b = o->get<Body>();
        if (!b || !o->active() || b->body_type == BodyType::static_body) continue;
        const Vec3 at = o->position();
        const Affine* m = blend.motion_of(*o);
        watch(tracks[o->id()], at.xy(), m ? m->apply(at).xy() : at.xy(), moving, sim_repeats, drawn_repeats);
      }
      if (const Camera* cam = e.visibility().main_camera()) {
        const Vec2 at = cam->object().position().xy();
        watch(camera, at, at + blend.camera_shift(*cam), camera_moving, camera_sim_repeats, camera_drawn_repeats);
      }
    }
    state.SetIterationTime(1e-3);
  }
  auto percent = [](long part, long whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
  };
  state.SetLabel(r->name);
  state.counters["body_frames_moving"] = static_cast<double>(moving);
  state.counters["sim_repeats_pct"] = percent(sim_repeats, moving);
  state.counters["drawn_repeats_pct"] = percent(drawn_repeats, moving);
  state.counters["camera_frames_moving"] = static_cast<double>(camera_moving);
  state.counters["camera_sim_repeats_pct"] = percent(camera_sim_repeats, camera_moving);
  state.counters["camera_drawn_repeats_pct"] = percent(camera_drawn_repeats, camera_moving);
}
BENCHMARK(BM_Glide)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- from outside the process -------------------------------------------------------------

struct ChildRun {
  bool ok = false;
  double first_frame_ms = -1.0;  // from fork to the child's line saying it presented a frame
  double wall_ms = 0.0;
  double cpu_ms = 0.0;  // user and system time of the child, every thread
  double peak_mb = 0.0;
  std::string drawing;  // the child's line saying how it draws
};

// Runs the game binary in a window (needs $DISPLAY) and watches its diagnostic lines.
ChildRun run_windowed(const std::vector<std::string>& args) {
  ChildRun run;
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return run;
  const auto start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    ::dup2(pipe_fds[1], STDERR_FILENO);
    if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDOUT_FILENO);
    ::setenv("TORVUND_DEBUG_LOG", "1", 1);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  if (child < 0) {
    ::close(pipe_fds[0]);
    return run;
  }
  std::string pending;
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = ::read(pipe_fds[0], buffer.data(), buffer.size());
    if (got <= 0) break;
    pending.append(buffer.data(), static_cast<std::size_t>(got));
    for (std::size_t nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
      const std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      if (run.first_frame_ms < 0.0 && line.find("first frame presented") != std::string::npos)
        run.first_frame_ms = ms(Clock::now() - start);
      if (line.find("drawing:") != std::string::npos) run.drawing = line.substr(line.find("drawing:"));
    }
  }
  ::close(pipe_fds[0]);
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return run;
  run.wall_ms = ms(Clock::now() - start);
  auto tv_ms = [](const timeval& tv) {
    return static_cast<double>(tv.tv_sec) * 1000.0 + static_cast<double>(tv.tv_usec) / 1000.0;
  };
  run.cpu_ms = tv_ms(usage.ru_utime) + tv_ms(usage.ru_stime);
  run.peak_mb = static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

bool have_display() {
  const char* d = std::getenv("DISPLAY");
  return d != nullptr && *d != '\0';
}

std::string settings_file() { return (fs::temp_directory_path() / "torvund_bench_settings.json").string(); }

// Start-up to the first presented title frame, seen from outside: from the fork to the line
// the game writes once that frame was handed to the screen (its exit after is not counted).
void BM_StartUpToTheTitle(benchmark::State& state) {
  if (!have_display()) {
    state.SkipWithError("no $DISPLAY (tools/bench.sh starts Xvfb)");
    return;
  }
  std::vector<double> first;
  ChildRun last;
  for (auto _ : state) {
    last = run_windowed(
        {TORVUND_BINARY, "--content", TORVUND_CONTENT_DIR, "--settings", settings_file(), "--frames", "1"});
    if (!last.ok || last.first_frame_ms < 0.0) {
      state.SkipWithError("the game did not present a frame in a window");
      return;
    }
    first.push_back(last.first_frame_ms);
    state.SetIterationTime(last.first_frame_ms / 1000.0);
  }
  const Percentiles p = percentiles(first);
  state.SetLabel(last.drawing);
  state.counters["first_frame_ms"] = p.p50;
  state.counters["in_frames"] = p.p50 / kFrameMs;
  state.counters["share_of_300ms"] = p.p50 / 300.0;
  state.counters["peak_MB"] = last.peak_mb;
}
BENCHMARK(BM_StartUpToTheTitle)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// The costliest route played in a window at 60 frames a second for `seconds`: the whole
// process's CPU time (every thread) over the wall time, and its peak memory, against the
// same binary printing its version.
void BM_WindowedStage(benchmark::State& state) {
  if (!have_display()) {
    state.SkipWithError("no $DISPLAY (tools/bench.sh starts Xvfb)");
    return;
  }
  const Route* r = costliest_route();
  if (!r) {
    state.SkipWithError("no route");
    return;
  }
  const int frames = std::min(r->frames, 1200);
  const fs::path script = fs::path(TORVUND_TEST_FIXTURES) / "scripts" / (r->name + ".json");
  ChildRun run;
  for (auto _ : state) {
    run = run_windowed({TORVUND_BINARY, "--content", TORVUND_CONTENT_DIR, "--settings", settings_file(), "--input",
                        script.string(), "--frames", std::to_string(frames)});
    if (!run.ok) {
      state.SkipWithError("the game did not play the route in a window");
      return;
    }
    state.SetIterationTime(run.wall_ms / 1000.0);
  }
  const ChildRun bare = run_windowed({TORVUND_BINARY, "--version"});
  state.SetLabel(r->name + ", " + std::to_string(frames) + " frames; " + run.drawing);
  state.counters["wall_s"] = run.wall_ms / 1000.0;
  state.counters["cpu_s"] = run.cpu_ms / 1000.0;
  state.counters["share_of_a_core"] = run.cpu_ms / run.wall_ms;
  state.counters["cpu_ms_per_frame"] = run.cpu_ms / frames;
  state.counters["peak_MB"] = run.peak_mb;
  state.counters["bare_MB"] = bare.peak_mb;
  state.counters["share_of_200MB"] = run.peak_mb / 200.0;
}
BENCHMARK(BM_WindowedStage)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvund
