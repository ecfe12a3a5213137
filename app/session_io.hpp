#pragma once

#include <cstdint>
#include <memory>

#include "platform/input/input_script.hpp"

namespace torvund {

class Engine;

// What both loops (headless and windowed) do around a frame: play a script, record the
// input applied, and every second hash the state for the recording or check it against the
// script's recorded hash.
class SessionIo {
 public:
  SessionIo(const InputScript* script, InputScript* recording);

  bool playing() const { return player_ != nullptr; }
  // Queues the script's events of frame `f` (call before the frame runs).
  void before_frame(std::uint64_t f, Engine& engine);
  // Records frame `f`; false when a replay drifted (reported on stderr).
  bool after_frame(std::uint64_t f, Engine& engine);

 private:
  const InputScript* script_;
  InputScript* recording_;
  std::unique_ptr<ScriptPlayer> player_;
};

}  // namespace torvund
