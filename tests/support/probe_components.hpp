#pragma once

// Test components that write every moment they get into one shared journal, so a test can
// assert the order of a whole frame across objects, plus a content fixture whose registry
// knows them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/engine.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/sequence.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {

// What happened, to whom, in which frame.
class Journal {
 public:
  struct Entry {
    std::uint64_t frame;
    std::string who;
    std::string what;
  };

  void clear() { entries_.clear(); }
  void log(std::uint64_t frame, std::string who, std::string what) {
    entries_.push_back({frame, std::move(who), std::move(what)});
  }
  const std::vector<Entry>& entries() const { return entries_; }

  // "who.what" of one frame, in the order they happened.
  std::vector<std::string> frame(std::uint64_t f) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
      if (e.frame == f) out.push_back(e.who + "." + e.what);
    }
    return out;
  }
  // The frames in which `who` did `what`, once per time it did.
  std::vector<std::uint64_t> frames_of(std::string_view who, std::string_view what) const {
    std::vector<std::uint64_t> out;
    for (const auto& e : entries_) {
      if (e.who == who && e.what == what) out.push_back(e.frame);
    }
    return out;
  }
  int count(std::string_view who, std::string_view what) const { return static_cast<int>(frames_of(who, what).size()); }
  // "who.what" of these, in order, whatever the frame.
  std::vector<std::string> of(std::initializer_list<std::string_view> whos) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
      for (const auto w : whos) {
        if (e.who == w) out.push_back(e.who + "." + e.what);
      }
    }
    return out;
  }
  // "who.what" of everything, in order, whatever the frame.
  std::vector<std::string> all() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.who + "." + e.what);
    return out;
  }

 private:
  std::vector<Entry> entries_;
};

inline Journal& journal() {
  static Journal j;
  return j;
}

// Logs every moment as "<label or object name>.<moment>". Hooks let a test act inside a
// moment (remove, deactivate, start sequences) at an exact point of the frame.
class Probe : public Component {
 public:
  static constexpr std::string_view kTypeName = "Probe";

  std::string label;
  int number = 0;
  float speed = 0.0f;
  bool flag = false;
  ObjectRef target;
  Ref<Probe> buddy;
  TemplateRef spawn;
  LayerMask mask;
  std::vector<int> numbers;

  // Out of line, in probe_components.cpp, so the field code is made in one place.
  static void describe(FieldList<Probe>& f);

  using Hook = std::function<void(Probe&)>;
  Hook on_first_frame;
  Hook on_every_frame;
  Hook on_after_frame;
  Hook on_physics_step;

  std::string who() const { return label.empty() ? object().name() : label; }
  std::uint64_t frame() const { return engine().time().frame_count(); }
  void note(std::string_view what) const { journal().log(frame(), who(), std::string(what)); }

  void created() override { note("created"); }
  void first_frame() override {
    note("first_frame");
    if (on_first_frame) on_first_frame(*this);
  }
  void every_frame() override {
    note("every_frame");
    if (on_every_frame) on_every_frame(*this);
  }
  void physics_step() override {
    note("physics_step");
    if (on_physics_step) on_physics_step(*this);
  }
  void after_frame() override {
    note("after_frame");
    if (on_after_frame) on_after_frame(*this);
  }
  void became_invisible() override { note("became_invisible"); }
  void removed() override { note("removed"); }
  void deactivated() override { note("deactivated"); }
  void activated() override { note("activated"); }
};

// Notes "<tag>.begin", waits `seconds` of game time, notes "<tag>.end".
inline Sequence noted_wait(Probe* p, std::string tag, float seconds) {
  p->note(tag + ".begin");
  co_await wait(seconds);
  p->note(tag + ".end");
}

// Notes "<tag>" once a frame, for ever, starting at once.
inline Sequence ticking(Probe* p, std::string tag) {
  for (;;) {
    p->note(tag);
    co_await next_frame();
  }
}

// Logs "<who>.<what>" when destroyed: shows a sequence's frame was freed, not just parked.
struct DestroyNote {
  Probe* probe;
  std::string what;
  ~DestroyNote() { journal().log(probe->frame(), probe->who(), what); }
};

// The object's first Probe; throws if it has none (a broken fixture, not a finding).
inline Probe& probe_of(const SceneObject& o) {
  Probe* p = o.get<Probe>();
  if (p == nullptr) throw std::runtime_error(o.name() + " has no Probe");
  return *p;
}

inline void add_probe(ComponentRegistry& r) { r.add<Probe>(); }
inline ComponentRegistry probe_registry() {
  ComponentRegistry r = full_registry();
  add_probe(r);
  return r;
}

inline std::filesystem::path content_fixture(std::string_view name) {
  return std::filesystem::path(TORVUND_TEST_FIXTURES) / "content" / name;
}

// A fixture folder read with the probe-aware registry, with a scene of it loaded (-1: none),
// and the journal emptied.
struct ProbeContent : Stage {
  explicit ProbeContent(std::string_view folder, int scene = 0)
      : Stage(content_fixture(folder), {.more_components = add_probe}) {
    journal().clear();  // before the scene, whose objects' first moments are in the journal
    if (scene >= 0) load(scene);
  }
};

}  // namespace torvund::testing
