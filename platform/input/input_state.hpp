#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace torvund {

// One change of an input, as devices, scripts and recordings deliver it.
struct InputEvent {
  enum class Kind { button, axis, key, device_axis, pointer, pad_button };
  Kind kind = Kind::button;
  // named button or axis ("XboxA"), key name ("Escape", "KeypadEnter"), or the name of the
  // named axis a device axis shadows; empty for the pointer
  std::string name;
  float value = 0.0f;  // 1 down, 0 up; axis value in -1..1; the pointer's x
  float y = 0.0f;      // the pointer's y
  int pad = 0;         // a pad button's player (1 or 2); `name` is the pad button's name
  bool operator==(const InputEvent&) const = default;
};

// The kinds of device a player plays with. Which one is in use reaches InputState as a
// notice (a named button pressed for one frame, like the focus notice of InputDevices), sent
// when a player starts using another kind, so scripts and recordings carry it and prompts
// that name a device's keys replay exactly.
enum class InputDevice { keyboard, pad, touch };
inline constexpr std::string_view kUsingKeyboardButton = "UsingKeyboard";
inline constexpr std::string_view kUsingPadButton = "UsingPad";
inline constexpr std::string_view kUsingTouchButton = "UsingTouch";

// The named-input layer as components see it: named buttons and keys, held or pressed this
// frame, and named axes in -1..1. Events arrive between frames; begin_frame() applies them
// and computes the pressed-this-frame edges, so every component of a frame sees the same.
class InputState {
 public:
  void queue(InputEvent event) { queued_.push_back(std::move(event)); }
  void begin_frame();

  bool button(std::string_view name) const { return held(buttons_, name); }
  bool button_down(std::string_view name) const { return down(buttons_, name); }
  bool button_up(std::string_view name) const { return up(buttons_, name); }
  float axis(std::string_view name) const;
  // The engine's own axis of that name: the named axis as the keyboard and game controllers
  // alone set it, without the on-screen touch controls (which belong to the named-input
  // layer). For the few readers that want the device, not the layer; -1..1, 0 if never set.
  float device_axis(std::string_view name) const;
  bool key(std::string_view name) const { return held(keys_, name); }
  bool key_down(std::string_view name) const { return down(keys_, name); }
  bool key_up(std::string_view name) const { return up(keys_, name); }
  bool any_key_down() const;
  // The engine's own pad buttons ("A", "DpadUp", "LeftTrigger"...) of player 1's or 2's pad,
  // whatever the bindings make of them: for the few readers that want the pad itself (the
  // controls screen taking a new button).
  bool pad_button(int pad, std::string_view name) const;
  bool pad_button_down(int pad, std::string_view name) const;
  // A key (by its name) or a button of that pad pressed this frame, or "" (the first by name
  // when several were).
  std::string key_pressed() const;
  std::string pad_button_pressed(int pad) const;
  // The kind of device last taken up, by the latest using-notice; nothing before the first.
  std::optional<InputDevice> device_in_use() const { return device_; }

  // The aiming pointer: where a mouse or an aiming finger points, in fractions of the screen
  // (0..1 across and down from its top left). It stays where it was last put; it has none
  // until a first position arrives. pointer_moved(): a new position arrived this frame.
  // The devices report it only while the game asks for it: a component that aims calls
  // want_pointer() in every frame it does (the request lasts until the next frame begins).
  bool has_pointer() const { return has_pointer_; }
  Vec2 pointer() const { return pointer_; }
  bool pointer_moved() const { return pointer_moved_; }
  void want_pointer() { pointer_wanted_ = true; }
  bool pointer_wanted() const { return pointer_wanted_; }
  // A menu runs: the buttons the bindings give menu sources ("menus", docs/input-bindings.md)
  // answer those too from the next frame on. A component running a menu calls this in every
  // frame it runs; the request lasts until the next frame begins.
  void want_menu_bindings() { menu_wanted_ = true; }
  bool menu_bindings_wanted() const { return menu_wanted_; }

  // Releases everything held (focus lost, scene reset); the release shows as an edge.
  void release_all();
  // Events applied at the last begin_frame, for recording.
  const std::vector<InputEvent>& applied() const { return applied_; }
  // Everything currently held or non-zero, for the state hash.
  std::string describe() const;

 private:
  struct Switch {
    bool held = false;
    bool was_held = false;
    bool pressed = false;  // went down since the previous frame, even if already up again
    bool released = false;
  };
  using Switches = std::map<std::string, Switch, std::less<>>;
  static bool held(const Switches& s, std::string_view name);
  static bool down(const Switches& s, std::string_view name);
  static bool up(const Switches& s, std::string_view name);
  static void apply(Switches& s, const std::string& name, bool is_down);
  void note_device(std::string_view notice);

  Switches buttons_;
  Switches keys_;
  Switches pad_buttons_;  // "1:A", "2:Start"
  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, float, std::less<>> device_axes_;
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> applied_;
  std::optional<InputDevice> device_;
  Vec2 pointer_{};
  bool has_pointer_ = false;
  bool pointer_moved_ = false;
  bool pointer_wanted_ = false;
  bool menu_wanted_ = false;
};

}  // namespace torvund
