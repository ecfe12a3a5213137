#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/body.hpp"
#include "platform/physics/particle_emitter.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {

// Writes down every physics moment its object receives, with the frame it came in.
class PhysicsRecorder : public Component {
 public:
  static constexpr std::string_view kTypeName = "PhysicsRecorder";

  struct Entry {
    std::string moment;
    std::uint64_t frame;
    SceneObject* other;
    Collider* own_collider;
    Collider* other_collider;
    Vec2 normal;
    Vec2 relative;
  };
  std::vector<Entry> log;
  // Runs after an entry is logged, to act from inside the dispatch.
  std::function<void(const Entry&)> hook;

  void contact_begin(const Contact& c) override { note("contact_begin", c); }
  void contact_stay(const Contact& c) override { note("contact_stay", c); }
  void contact_end(const Contact& c) override { note("contact_end", c); }
  void trigger_begin(const TriggerContact& c) override { note("trigger_begin", c); }
  void trigger_stay(const TriggerContact& c) override { note("trigger_stay", c); }
  void trigger_end(const TriggerContact& c) override { note("trigger_end", c); }
  void particle_hit(SceneObject& emitter) override {
    add({"particle_hit", frame(), &emitter, nullptr, nullptr, {}, {}});
  }

  int count(std::string_view moment) const {
    int n = 0;
    for (const auto& e : log) n += e.moment == moment ? 1 : 0;
    return n;
  }
  const Entry* first(std::string_view moment) const {
    for (const auto& e : log) {
      if (e.moment == moment) return &e;
    }
    return nullptr;
  }
  // The moments in order, without stays (which repeat every step).
  std::vector<std::string> changes() const {
    std::vector<std::string> out;
    for (const auto& e : log) {
      if (e.moment.find("stay") == std::string::npos) out.push_back(e.moment);
    }
    return out;
  }

 private:
  std::uint64_t frame() const { return object().engine().time().frame_count(); }
  void note(const char* m, const Contact& c) {
    add({m, frame(), c.other, c.own_collider, c.other_collider, c.normal, c.relative_velocity});
  }
  void note(const char* m, const TriggerContact& c) {
    add({m, frame(), c.other, c.own_collider, c.other_collider, {}, {}});
  }
  void add(Entry e) {
    log.push_back(std::move(e));
    if (hook) hook(log.back());
  }
};

// An engine with helpers for bodies and colliders. step() runs a frame of exactly one fixed
// physics step (0.02 s), so frame numbers count steps.
struct PhysicsFixture : Stage {
  PhysicsWorld& physics() { return engine().physics(); }
  void step(int n = 1) { frames(n, 0.02); }
  std::uint64_t frame() const { return engine().time().frame_count(); }

  // A static box without a Body (it gets a static body of its own).
  SceneObject& wall(std::string name, Vec2 at, Vec2 size, int layer = 0) {
    SceneObject& o = make(std::move(name));
    o.set_layer(layer);
    o.set_position(Vec3(at));
    auto& c = o.add<BoxCollider>();
    c.set_size(size);
    return o;
  }
  SceneObject& ground() { return wall("Ground", {0.0f, -0.5f}, {40.0f, 1.0f}); }

  // A dynamic 1x1 box body.
  SceneObject& crate(std::string name, Vec2 at, float gravity_scale = 1.0f) {
    SceneObject& o = make(std::move(name));
    o.set_position(Vec3(at));
    auto& b = o.add<Body>();
    b.set_gravity_scale(gravity_scale);
    o.add<BoxCollider>();
    return o;
  }
  static Body& body(SceneObject& o) { return *o.get<Body>(); }
  static PhysicsRecorder& record(SceneObject& o) { return o.add<PhysicsRecorder>(); }
};

}  // namespace torvund::testing
