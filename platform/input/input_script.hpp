#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/input/input_state.hpp"

namespace torvund {

struct Bindings;

// The names a script may use: the named buttons (with the device notices) and axes of the
// game's bindings; keys are the engine's own key names.
struct ScriptNames {
  std::set<std::string, std::less<>> buttons;
  std::set<std::string, std::less<>> axes;
  static ScriptNames of(const Bindings& bindings);
};

// Frame-stamped input (docs/input-format.md): what --input plays and --record writes.
//
//   {"version": 1, "seed": 7, "scene": "test_stage",
//    "events": [{"frame": 10, "button": "XboxA", "down": true},
//               {"frame": 30, "axis": "XboxLeftStickHorizontal", "value": -1.0},
//               {"frame": 31, "key": "Escape", "down": false}],
//    "hashes": [{"frame": 60, "hash": "0123456789abcdef"}]}
//
// An event with frame F takes effect in frame F (frames count from 1). A recording adds the
// seed, the start scene and a state hash every second; a plain script needs only "events".
struct InputScript {
  struct Stamped {
    std::uint64_t frame = 0;
    InputEvent event;
  };
  std::optional<std::uint64_t> seed;
  std::optional<std::string> scene;
  std::vector<Stamped> events;                  // by frame, in file order within a frame
  std::map<std::uint64_t, std::string> hashes;  // frame -> state hash

  static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
  static constexpr int kMaxDepth = 16;  // the format needs 3
  // The file's tree besides its events and hashes, which are read one at a time.
  static constexpr std::size_t kMaxParsedBytes = std::size_t{64} << 20;
  // Throws ContentError naming the file and the event index. With `names`, a button, axis or
  // key the game does not have is an error too (a script would otherwise press nothing).
  // Events are read one at a time, so a file at the cap costs its events, not its text's tree.
  static InputScript load(const std::filesystem::path& file, const ScriptNames* names = nullptr);
  // Throws std::runtime_error when it cannot write, and after writing a file larger than
  // load() reads.
  void save(const std::filesystem::path& file) const;
};

// Feeds a script into the input state frame by frame.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(const InputScript& script) : script_(script) {}
  // Queues the events of `frame` (call before that frame runs).
  void feed(std::uint64_t frame, InputState& input);

 private:
  const InputScript& script_;
  std::size_t next_ = 0;
};

}  // namespace torvund
