#pragma once

// Animation tests write their content (controllers, a small project) into a fresh folder of
// their own, so every case shows the whole file it is about next to its assertions.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {

// Writes animations/NAME.json into `content`; returns the file.
inline std::filesystem::path write_controller(const TempContent& content, const std::string& name,
                                              const std::string& text) {
  return content.write("animations/" + name + ".json", text);
}

// Defines operations that write "FRAME:OP" (or "FRAME:LABEL.OP") into a shared list when an
// animation event calls them.
class EventLog : public Component {
 public:
  static constexpr std::string_view kTypeName = "AnimationTestEventLog";

  EventLog(std::vector<std::string>& out, std::vector<std::string> operations, std::string label = "")
      : out_(out), operations_(std::move(operations)), label_(std::move(label)) {}

  void created() override {
    for (const auto& op : operations_) {
      define_operation(op, [this, op] {
        out_.push_back(std::to_string(engine().time().frame_count()) + ":" + (label_.empty() ? "" : label_ + ".") + op);
        if (auto it = reactions.find(op); it != reactions.end()) it->second();
      });
    }
  }

  // Extra work an operation does after logging (switching state, turning things off).
  std::map<std::string, std::function<void()>> reactions;

 private:
  std::vector<std::string>& out_;
  std::vector<std::string> operations_;
  std::string label_;
};

// An engine on a temp content folder with one animated object: SpriteRenderer, EventLog,
// Animator (in that order).
struct AnimatedStage {
  TempContent content;
  Stage fx{content.root()};
  std::vector<std::string> log;
  SceneObject* hero = nullptr;
  SpriteRenderer* renderer = nullptr;
  EventLog* events = nullptr;
  Animator* animator = nullptr;

  explicit AnimatedStage(const std::string& controller_text, std::vector<std::string> operations = {}) {
    write_controller(content, "hero", controller_text);
    hero = &fx.make("Hero");
    renderer = &hero->add<SpriteRenderer>();
    events = &hero->add<EventLog>(log, std::move(operations));
    animator = &hero->add<Animator>();
    animator->set_controller("hero");
  }

  Engine& engine() { return fx.engine(); }
  std::uint64_t frame() const { return fx.engine().time().frame_count(); }
  void frames(int n) { fx.frames(n); }
  // Runs frames until the animator is in `state`; the frame it got there, or 0 within `limit`.
  std::uint64_t frames_until(const std::string& state, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      fx.frames(1);
      if (animator->state() == state) return frame();
    }
    return 0;
  }
};

}  // namespace torvund::testing
