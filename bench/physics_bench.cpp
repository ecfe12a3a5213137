// Physics through the engine against a hand-made Box2D world of the same bodies, measured in
// the same run, in CPU time of the thread. Counters: engine and raw milliseconds per step (or
// nanoseconds per query),
// and ratio = engine / raw. The step benchmark runs fresh worlds for each of several
// repetitions (quote the medians) and checks that both worlds saw the same trigger begins and
// ends and ended in bit-identical poses; a difference is an error, not a number.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <time.h>

#include "app/game_registry.hpp"
#include "bench/thread_clock.hpp"
#include "platform/content/content_library.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

using Clock = ThreadClock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Defaults of Body and Collider, copied into the hand-made world.
constexpr float kFriction = 0.4f;
constexpr float kAngularDamping = 0.05f;
constexpr float kStep = 0.02f;

long g_trigger_begins = 0;
long g_trigger_ends = 0;

// The one component of every body: counts trigger pairs. Both sides hear each pair, so the
// side with the lower collider address counts it.
class Tally : public Component {
 public:
  static constexpr std::string_view kTypeName = "BenchTally";
  void trigger_begin(const TriggerContact& c) override {
    if (mine(c)) ++g_trigger_begins;
  }
  void trigger_end(const TriggerContact& c) override {
    if (mine(c)) ++g_trigger_ends;
  }

 private:
  static bool mine(const TriggerContact& c) { return std::less<const Collider*>{}(c.own_collider, c.other_collider); }
};

class RawListener final : public b2ContactListener {
 public:
  long trigger_begins = 0;
  long trigger_ends = 0;
  long begins = 0;
  long ends = 0;
  void BeginContact(b2Contact* c) override { ++(sensor(c) ? trigger_begins : begins); }
  void EndContact(b2Contact* c) override { ++(sensor(c) ? trigger_ends : ends); }

 private:
  static bool sensor(const b2Contact* c) { return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(); }
};

// Body i starts on a grid above the ground, at values floats hold exactly, so both worlds
// get bit-identical shapes and poses.
struct Layout {
  int n;
  int columns;
  explicit Layout(int count) : n(count), columns(count > 1000 ? 80 : 40) {}
  float half_width() const { return static_cast<float>(columns) * 0.75f + 10.0f; }
  b2Vec2 at(int i) const {
    const int column = i % columns - columns / 2;  // whole cells of the grid
    const int row = i / columns;
    return {static_cast<float>(column) * 1.5f, 1.0f + static_cast<float>(row) * 1.5f};
  }
};

ComponentRegistry all_components() {
  ComponentRegistry r;
  register_all_components(r);
  return r;
}

// Each crate: a Body, a 1x1 box, a Tally, and a 0.5 trigger box on top: a second collider
// on the crate's object, or (trigger_child) a child object of its own.
struct EngineWorld {
  ContentLibrary content{"/nonexistent", all_components()};
  Engine engine{content};
  std::vector<Body*> bodies;

  explicit EngineWorld(const Layout& l, bool trigger_child = false) {
    World& w = engine.world();
    SceneObject& ground = w.create("Ground");
    ground.set_position({0.0f, -1.0f, 0.0f});
    ground.add<Tally>();
    ground.add<BoxCollider>(Vec2{2.0f * l.half_width(), 2.0f});
    for (int i = 0; i < l.n; ++i) {
      SceneObject& o = w.create("Crate");
      const b2Vec2 p = l.at(i);
      o.set_position({p.x, p.y, 0.0f});
      Body& b = o.add<Body>();
      b.set_mass(0.0f);  // from the densities, as Box2D does by itself
      o.add<BoxCollider>();
      o.add<Tally>();
      if (trigger_child) {
        SceneObject& sensor = w.create("Sensor", &o);
        sensor.set_local_position({0.0f, 0.5f, 0.0f});
        sensor.add<BoxCollider>(Vec2{0.5f, 0.5f}, true);
      } else {
        o.add<BoxCollider>(Vec2{0.5f, 0.5f}, true, Vec2{0.0f, 0.5f});
      }
      bodies.push_back(&b);
    }
    engine.run_frame(kStep);  // one step, with the first-frame calls of start-up
  }
  // A whole engine frame of one fixed step, or the physics step alone (without the frame's
  // walks over every object and component).
  void step(bool whole_frame = true) {
    if (whole_frame) {
      engine.run_frame(kStep);
    } else {
      engine.physics().step(kStep);
    }
  }
};

struct RawWorld {
  b2World world{b2Vec2(0.0f, -9.81f)};
  RawListener listener;
  std::vector<b2Body*> bodies;

  explicit RawWorld(const Layout& l) {
    world.SetContactListener(&listener);
    b2BodyDef gd;
    gd.position.Set(0.0f, -1.0f);
    b2Body* ground = world.CreateBody(&gd);
    b2PolygonShape gs;
    gs.SetAsBox(l.half_width(), 1.0f, b2Vec2(0.0f, 0.0f), 0.0f);
    fixture(*ground, gs, false);
    for (int i = 0; i < l.n; ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position = l.at(i);
      d.angularDamping = kAngularDamping;
      b2Body* b = world.CreateBody(&d);
      b2PolygonShape box;
      box.SetAsBox(0.5f, 0.5f, b2Vec2(0.0f, 0.0f), 0.0f);
      fixture(*b, box, false);
      b2PolygonShape top;
      top.SetAsBox(0.25f, 0.25f, b2Vec2(0.0f, 0.5f), 0.0f);
      fixture(*b, top, true);
      bodies.push_back(b);
    }
    step();
  }
  static void fixture(b2Body& b, const b2Shape& s, bool sensor) {
    b2FixtureDef d;
    d.shape = &s;
    d.friction = kFriction;
    d.density = 1.0f;
    d.isSensor = sensor;
    b.CreateFixture(&d);
  }
  void step() { world.Step(kStep, 8, 3); }
};

constexpr int kSteps = 250;  // 5 s: falling, piling, partly settling

// range(0): crates; range(1): 1 for trigger child objects, 0 for a second collider;
// range(2): 1 to step through Engine::run_frame, 0 to call PhysicsWorld::step alone.
void BM_Step(benchmark::State& state) {
  const Layout layout(static_cast<int>(state.range(0)));
  const bool child = state.range(1) != 0;
  const bool frame = state.range(2) != 0;
  double engine_total = 0.0;
  double raw_total = 0.0;
  long steps = 0;
  long begins = 0;
  bool failed = false;
  for (auto _ : state) {
    g_trigger_begins = 0;
    g_trigger_ends = 0;
    EngineWorld e(layout, child);
    RawWorld r(layout);
    double te = 0.0;
    double tr = 0.0;
    for (int s = 0; s < kSteps; ++s) {
      // Alternate who goes first, so neither always finds the caches warm from the other.
      const auto t0 = Clock::now();
      if (s % 2 == 0)
        e.step(frame);
      else
        r.step();
      const auto t1 = Clock::now();
      if (s % 2 == 0)
        r.step();
      else
        e.step(frame);
      const auto t2 = Clock::now();
      te += seconds(s % 2 == 0 ? t1 - t0 : t2 - t1);
      tr += seconds(s % 2 == 0 ? t2 - t1 : t1 - t0);
    }
    state.SetIterationTime(te);
    engine_total += te;
    raw_total += tr;
    steps += kSteps;
    begins = r.listener.trigger_begins;
    if (g_trigger_begins != r.listener.trigger_begins || g_trigger_ends != r.listener.trigger_ends) {
      const std::string msg = "trigger counts differ: engine " + std::to_string(g_trigger_begins) + "/" +
                              std::to_string(g_trigger_ends) + ", raw " + std::to_string(r.listener.trigger_begins) +
                              "/" + std::to_string(r.listener.trigger_ends);
      state.SkipWithError(msg.c_str());
      failed = true;
      break;
    }
    for (std::size_t i = 0; i < e.bodies.size() && !failed; ++i) {
      const Vec2 a = e.bodies[i]->position();
      const b2Vec2 b = r.bodies[i]->GetPosition();
      if (a.x != b.x || a.y != b.y) {
        const std::string msg = "crate " + std::to_string(i) + " ended elsewhere than in raw Box2D";
        state.SkipWithError(msg.c_str());
        failed = true;
      }
    }
    if (failed) break;
  }
  if (failed || steps == 0) return;
  state.counters["engine_ms"] = engine_total / static_cast<double>(steps) * 1e3;
  state.counters["raw_ms"] = raw_total / static_cast<double>(steps) * 1e3;
  state.counters["ratio"] = engine_total / raw_total;
  state.counters["trigger_begins"] = static_cast<double>(begins);
}
BENCHMARK(BM_Step)
    ->ArgNames({"crates", "child", "frame"})
    ->ArgsProduct({{100, 500, 1000}, {0, 1}, {1, 0}})
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// 4000 crates take seconds a run: fewer repetitions.
BENCHMARK(BM_Step)
    ->ArgNames({"crates", "child", "frame"})
    ->ArgsProduct({{4000}, {0, 1}, {1}})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A settled pile of 1000 crates in both worlds, shared by the query benchmarks.
struct Pile {
  Layout layout{1000};
  EngineWorld engine{layout};
  RawWorld raw{layout};
  Pile() {
    for (int s = 0; s < 300; ++s) {
      engine.step();
      raw.step();
    }
  }
  static Pile& get() {
    static Pile pile;
    return pile;
  }
};

// Fixed pseudo-random queries over the pile, the same for both worlds.
struct Queries {
  std::vector<b2Vec2> from;
  std::vector<b2Vec2> to;
  explicit Queries(int n) {
    std::uint32_t x = 12345u;
    auto next = [&x] {
      x = x * 1664525u + 1013904223u;
      return static_cast<float>(x >> 8) / 16777216.0f;
    };
    for (int i = 0; i < n; ++i) {
      const b2Vec2 p(next() * 70.0f - 35.0f, next() * 15.0f);
      const float a = next() * 6.2831853f;
      from.push_back(p);
      to.push_back(p + 10.0f * b2Vec2(std::cos(a), std::sin(a)));
    }
  }
};

class RawClosest final : public b2RayCastCallback {
 public:
  b2Fixture* fixture = nullptr;
  b2Vec2 point{0.0f, 0.0f};
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float fraction) override {
    fixture = f;
    point = p;
    return fraction;
  }
};

class RawOverlap final : public b2QueryCallback {
 public:
  RawOverlap(const b2CircleShape& c, std::vector<b2Fixture*>& out) : circle_(c), out_(out) { identity_.SetIdentity(); }
  bool ReportFixture(b2Fixture* f) override {
    if (b2TestOverlap(&circle_, 0, f->GetShape(), 0, identity_, f->GetBody()->GetTransform())) out_.push_back(f);
    return true;
  }

 private:
  const b2CircleShape& circle_;
  std::vector<b2Fixture*>& out_;
  b2Transform identity_;
};

constexpr int kQueries = 20000;

void report_query(benchmark::State& state, double te, double tr, long calls, long mismatches) {
  if (calls == 0) return;
  state.counters["engine_ns"] = te / static_cast<double>(calls) * 1e9;
  state.counters["raw_ns"] = tr / static_cast<double>(calls) * 1e9;
  state.counters["ratio"] = te / tr;
  state.counters["mismatches"] = static_cast<double>(mismatches);
}

void BM_RayCast(benchmark::State& state) {
  Pile& pile = Pile::get();
  static const Queries q(kQueries);
  const PhysicsWorld& physics = pile.engine.engine.physics();
  double te = 0.0;
  double tr = 0.0;
  long calls = 0;
  long mismatches = 0;
  for (auto _ : state) {
    std::vector<std::optional<RayHit>> ours(q.from.size());
    std::vector<RawClosest> theirs(q.from.size());
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < q.from.size(); ++i) {
      ours[i] = physics.line_cast({q.from[i].x, q.from[i].y}, {q.to[i].x, q.to[i].y}, LayerMask::all());
    }
    const auto t1 = Clock::now();
    for (std::size_t i = 0; i < q.from.size(); ++i) pile.raw.world.RayCast(&theirs[i], q.from[i], q.to[i]);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(ours.data());
    benchmark::DoNotOptimize(theirs.data());
    te += seconds(t1 - t0);
    tr += seconds(t2 - t1);
    state.SetIterationTime(seconds(t1 - t0));
    calls += static_cast<long>(q.from.size());
    for (std::size_t i = 0; i < q.from.size(); ++i) {
      // Rays that start inside a crate are answered at distance 0 by us and not by Box2D.
      if (ours[i] && ours[i]->distance == 0.0f) continue;
      const bool same = ours[i].has_value() == (theirs[i].fixture != nullptr) &&
                        (!ours[i] || (std::fabs(ours[i]->point.x - theirs[i].point.x) < 1e-4f &&
                                      std::fabs(ours[i]->point.y - theirs[i].point.y) < 1e-4f));
      mismatches += same ? 0 : 1;
    }
  }
  report_query(state, te, tr, calls, mismatches);
  if (mismatches > 0) state.SkipWithError("ray casts disagree with Box2D");
}
BENCHMARK(BM_RayCast)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OverlapCircle(benchmark::State& state) {
  Pile& pile = Pile::get();
  static const Queries q(kQueries);
  const PhysicsWorld& physics = pile.engine.engine.physics();
  double te = 0.0;
  double tr = 0.0;
  long calls = 0;
  long mismatches = 0;
  constexpr float kRadius = 1.0f;
  for (auto _ : state) {
    std::vector<std::size_t> ours(q.from.size());
    std::vector<std::size_t> theirs(q.from.size());
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < q.from.size(); ++i) {
      ours[i] = physics.overlap_circle({q.from[i].x, q.from[i].y}, kRadius, LayerMask::all()).size();
    }
    const auto t1 = Clock::now();
    for (std::size_t i = 0; i < q.from.size(); ++i) {
      // What a caller of raw Box2D would write: a fresh list per query.
      std::vector<b2Fixture*> found;
      b2CircleShape circle;
      circle.m_p = q.from[i];
      circle.m_radius = kRadius;
      RawOverlap cb(circle, found);
      b2AABB box;
      box.lowerBound = q.from[i] - b2Vec2(kRadius, kRadius);
      box.upperBound = q.from[i] + b2Vec2(kRadius, kRadius);
      pile.raw.world.QueryAABB(&cb, box);
      // Colliders, not fixtures: a crate's trigger child is a collider of its own, so the
      // counts compare directly.
      theirs[i] = found.size();
    }
    const auto t2 = Clock::now();
    te += seconds(t1 - t0);
    tr += seconds(t2 - t1);
    state.SetIterationTime(seconds(t1 - t0));
    calls += static_cast<long>(q.from.size());
    for (std::size_t i = 0; i < q.from.size(); ++i) mismatches += ours[i] == theirs[i] ? 0 : 1;
  }
  report_query(state, te, tr, calls, mismatches);
  if (mismatches > 0) state.SkipWithError("circle overlaps disagree with Box2D");
}
BENCHMARK(BM_OverlapCircle)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvund

BENCHMARK_MAIN();
