#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/field_traits.hpp"

namespace torvund {

// The game-wide static fields of components: they outlive scene loads, appear in the dump,
// and have one reset (a new process, and every test, starts from their initial values).
//
//   static int MyScore;   // in the class
//   static_state().add("ControlGeneralJuego.MyScore", &ControlGeneralJuego::MyScore, 0);
class StaticState {
 public:
  template <class T>
  void add(std::string name, T* field, T initial) {
    for (auto& e : entries_) {
      if (e.name == name) return;  // registered already (a second engine in one process)
    }
    entries_.push_back({std::move(name), [field, initial] { *field = initial; },
                        [field] { return FieldTraits<T>::dump(*field); },
                        [field]() -> std::function<void()> { return [field, value = *field] { *field = value; }; }});
  }
  // The values now, as a call that puts them back (a live reload builds a scene in a scratch
  // engine first, whose objects may change them).
  std::function<void()> snapshot() const {
    std::vector<std::function<void()>> back;
    for (const auto& e : entries_) back.push_back(e.save());
    return [back = std::move(back)] {
      for (const auto& b : back) b();
    };
  }
  void reset_all() {
    for (auto& e : entries_) e.reset();
  }
  Json dump() const {
    Json out = Json::object();
    for (const auto& e : entries_) out[e.name] = e.dump();
    return out;
  }

 private:
  struct Entry {
    std::string name;
    std::function<void()> reset;
    std::function<Json()> dump;
    std::function<std::function<void()>()> save;
  };
  std::vector<Entry> entries_;
};

// One per process, like the fields it describes.
StaticState& static_state();

}  // namespace torvund
