#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/device_codes.hpp"
#include "platform/input/pad_names.hpp"
#include "platform/input/touch_controls.hpp"

namespace torvund {

// A key, or a key with modifiers ("Ctrl+Q"): held while the key and every modifier are held.
// A modifier is either of its two keys (LeftControl or RightControl for Ctrl).
struct KeyChord {
  Key key = Key::unknown;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool has_modifier() const { return ctrl || shift || alt; }
  bool operator==(const KeyChord&) const = default;
};

// A named button: held while any of its sources is held.
struct ButtonBinding {
  std::string name;
  int player = 1;           // whose pad drives it: 2 for names ending in "2", else 1
  bool deliberate = false;  // may only be bound to Ctrl/Alt chords (see Bindings::validate)
  std::vector<KeyChord> keys;
  std::vector<int> pad;            // pad buttons (pad_names.hpp)
  std::vector<std::string> touch;  // touch button names
  // Held while the aiming pointer is pressed (the left mouse button, a finger on the touch
  // aiming area), and only while the game asks for the pointer (InputState::want_pointer).
  bool pointer = false;
  // While a menu runs (InputState::want_menu_bindings), also held while any of these buttons
  // is: the file's "menus" give every menu the same confirm and back keys, whichever name a
  // menu reads, without putting them on the names play reads too.
  std::vector<std::string> in_menus;
};

// A named axis in -1..1: the source pushed furthest wins.
struct AxisBinding {
  struct KeyPair {
    Key negative = Key::unknown;  // unknown: a one-way (0..1) pair
    Key positive = Key::unknown;
  };
  struct PadAxis {
    GamepadAxis axis = GamepadAxis::invalid;
    bool invert = false;
  };
  struct PadPair {
    int negative = -1;
    int positive = -1;
  };
  struct TouchAxis {
    std::string stick;
    bool vertical = false;
    bool invert = false;
  };
  std::string name;
  int player = 1;
  std::vector<KeyPair> keys;
  std::vector<PadAxis> pad_axes;
  std::vector<PadPair> pad_buttons;
  std::vector<TouchAxis> touch;
};

// Every named input of the game and the keys, pad controls and touch controls behind it,
// as content/input/bindings.json gives them and the player's override file changes them.
// Format and rules: docs/input-bindings.md.
struct Bindings {
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1024} * 1024;
  static constexpr int kMaxDepth = 16;
  static constexpr std::size_t kMaxParsedBytes = std::size_t{64} << 20;

  float dead_zone = 0.2f;  // pad sticks (radial) and triggers, 0..0.9
  std::vector<ButtonBinding> buttons;
  std::vector<AxisBinding> axes;
  TouchLayout touch;

  const ButtonBinding* button(std::string_view name) const;
  const AxisBinding* axis(std::string_view name) const;

  // Reads the game's file; throws ContentError naming the file and the place.
  static Bindings read(const std::filesystem::path& file);
  static Bindings parse(const nlohmann::json& j, const std::string& source);
  // The game's bindings changed by a player's override document (same format; for each input
  // it names, each source kind it gives - keys, pad, touch - replaces the game's list of that
  // kind). Only the game's inputs can be named. Throws ContentError; *this is unchanged.
  Bindings overridden(const nlohmann::json& j, const std::string& source) const;
  // The game's file, then `user_folder`/bindings.json if there is one. A bad override file
  // costs one warning and the game's bindings are used as they are.
  static Bindings load(const std::filesystem::path& game_file, const std::filesystem::path& user_folder);
  // Checks what no single entry can: touch names exist in the layout, deliberate inputs sit
  // only on Ctrl/Alt chords without Escape and on no pad or touch control, a button's menu
  // sources are other buttons that have none of their own.
  void validate(const std::string& source) const;
};

// Reads a JSON file within Bindings' size and depth caps; throws ContentError.
nlohmann::json read_input_json(const std::filesystem::path& file);

// The player's data folder: $XDG_DATA_HOME/torvund if that is an absolute path, else
// ~/.local/share/torvund, else the working folder.
std::filesystem::path user_data_folder();

}  // namespace torvund
