#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/input/bindings.hpp"

namespace torvund {

class Engine;

// The game's bindings and the player's own file that changes them (docs/input-bindings.md,
// Player overrides), which the controls screen writes. The file keeps only what differs from
// the game's bindings, in the format a player would write by hand, and is replaced
// atomically (a temporary file, synced, renamed over it), so a kill at any moment leaves the
// old file or the new one, never a broken one.
class PlayerBindings {
 public:
  // As an engine service: content/input/bindings.json (missing: no named inputs) and
  // bindings.json of the engine's user folder, else of the player's data folder, read only.
  explicit PlayerBindings(Engine& engine);
  // `file`: the player's file; none keeps changes in memory. `writable` false: read, never
  // written.
  PlayerBindings(Bindings game, std::optional<std::filesystem::path> file, bool writable);

  const Bindings& game() const { return game_; }
  // The bindings in effect: the game's, changed by the player's file.
  const Bindings& bindings() const { return bindings_; }
  const std::optional<std::filesystem::path>& file() const { return file_; }

  // Puts `wanted` into effect and into the player's file. A binding the rules refuse (Cancel
  // off its Ctrl or Alt chord), or a file that cannot be written, changes nothing: false,
  // with `error` saying why.
  bool store(const Bindings& wanted, std::string& error);

 private:
  Bindings game_;
  Bindings bindings_;
  std::optional<std::filesystem::path> file_;
  bool writable_ = false;
  nlohmann::json kept_;  // the file's dead_zone and touch layout, written back as they were
};

}  // namespace torvund
