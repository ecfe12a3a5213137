#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/bindings.hpp"
#include "platform/input/device_codes.hpp"
#include "platform/input/input_state.hpp"
#include "platform/input/pad_names.hpp"
#include "platform/input/touch_controls.hpp"

namespace torvund {

class Engine;

// Device notices: the window losing focus (or the app going to the background) and a
// player's pad being unplugged reach InputState as a press of these named buttons, down and
// up within one frame (button_down() is true for that frame, button() never). Being input,
// they are recorded and replayed like any other, so a game reacting to them stays
// deterministic.
inline constexpr std::string_view kFocusLostButton = "FocusLost";
// "PadRemoved" for player 1's pad, "PadRemoved2" for player 2's, as bindings name the two
// players' inputs. A pad that was waiting for a slot sends nothing.
std::string pad_removed_button(int player);

// The input devices of a windowed game: keyboard, up to two game controllers and the
// on-screen touch controls, turned into the named inputs of Bindings and fed into InputState
// as InputEvents, so scripted input and recordings see exactly what the devices produced.
//
// Per frame the windowed loop passes what the devices report (platform/backend/sdl_input.hpp
// turns SDL's events into the calls below) and then calls update() once, before
// Engine::run_frame. Every press of a named button or key is kept as an event, so a tap
// shorter than a frame still shows; update() queues those, then each named axis whose value
// changed, then each device axis (the same axis from keys and pads alone) whose value changed.
//
// Pads: hot-plugged at any time. The first pad connected drives player 1's names, the next
// player 2's (names ending in "2"); a pad beyond two waits and takes the first slot that
// frees. A pad unplugged releases what it held; the other pad keeps its slot.
// Keys: named by stable key names (key_names.hpp); each press is also a key event.
// Two keys of one axis held together: the one pressed last wins (a quick turn needs no
// release), and the axis returns to the other when it is let go.
// Touch: the on-screen controls appear when a touch is seen and hide again at the next key
// press, pad button or stick push.
// Device in use: the first key press, pad button or stick push, or touch, and each change of
// kind after it, sends InputState's using-notice (kUsingKeyboardButton ...), so prompts can
// name the keys of the device a player holds.
// Pointer: while the game asks for the aiming pointer (InputState::want_pointer in the frame
// before), mouse moves and a finger that lands on no control inside the touch layout's aiming
// area report where they point, and the left mouse button or that finger hold the buttons
// bound to the pointer; the system's mouse cursor is hidden meanwhile, as the game draws its
// own. Otherwise the mouse and such fingers do nothing.
// Menus: while the game asks for the menu bindings (InputState::want_menu_bindings in the
// frame before), a button with menu sources (ButtonBinding::in_menus) is also held while one
// of those is. A key or button already held when the menus start or stop does not press a
// button it only now drives: that waits for its release, so the key that opened a menu never
// answers it.
class InputDevices {
 public:
  // As an engine service: the content folder's input/bindings.json (a missing file is one
  // warning and no named inputs) changed by the player's override file (PlayerBindings).
  // Throws ContentError for a broken game file. Pad buttons also reach InputState as the
  // engine's own pad buttons of player 1 or 2 (InputState::pad_button).
  explicit InputDevices(Engine& engine);
  explicit InputDevices(Bindings bindings);
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  void update(InputState& input);
  // What the frame just run asked of the devices (the menu bindings): call after each frame,
  // so that the keys pressed before the next one already mean what that frame's menus (or
  // play) want. update() applies it too, for a loop that does not call this.
  void after_frame(const InputState& input) { set_menus_wanted(input.menu_bindings_wanted()); }

  // --- what the devices report -------------------------------------------------------------
  // A key goes down or up (key repeat is no new press: leave it out). Keys without a name
  // are ignored.
  void key_changed(Key key, bool down);
  // A pad plugged in, by the id the backend gives it; `name` is for the log. False when the
  // pad is connected already.
  bool connect_pad(PadId id, std::string_view name = {});
  // Unplugging a pad that drives a player sends that player's pad_removed_button() notice.
  void disconnect_pad(PadId id);
  // Every pad let go of, without notices (the devices are closing).
  void forget_pads();
  // 1 or 2 for a pad driving a player, 0 for one waiting, -1 for an unknown id.
  int pad_player(PadId id) const;
  // A reported button (below kPadReportedButtons) or axis of a connected pad; others are
  // ignored. Axis values are -1..1 with the Y axes positive downwards, as pads report them.
  void pad_button_changed(PadId id, int button, bool down);
  void pad_axis_moved(PadId id, GamepadAxis axis, float value);
  // A finger on a touch screen; `at` is where it is as a fraction of the screen the controls
  // are drawn on, nothing when it is in the letterbox bars.
  enum class Finger { down, move, up };
  void finger(Finger phase, std::int64_t touch, std::int64_t finger, std::optional<Vec2> at);
  // The mouse moved to `at`, a fraction of the drawn screen (nothing in the letterbox bars).
  void mouse_moved(std::optional<Vec2> at);
  // The left mouse button (the only one that aims); a press aims where it lands.
  void mouse_button_changed(bool down, std::optional<Vec2> at);
  // Told whether the system's cursor should show, each time the game starts or stops asking
  // for the pointer (the backend hides it while the game draws its own).
  void set_cursor_switch(std::function<void(bool shown)> cursor_switch) { cursor_switch_ = std::move(cursor_switch); }
  // The window lost focus (or the app went to the background): everything held is released
  // and the kFocusLostButton notice sent.
  void focus_lost();
  // Forgets everything held: the next update() releases it.
  void release_all();

  // The on-screen controls, for the renderer: what to draw this frame (empty while hidden).
  std::vector<TouchShape> touch_overlay() const { return touch_.shapes(); }
  bool touch_visible() const { return touch_.visible(); }
  const Bindings& bindings() const { return bindings_; }
  // New bindings for the same inputs (the player rebound a key): they act from the next
  // update(); what is held now is seen through them.
  void set_bindings(Bindings bindings);

 private:
  struct Pad {
    PadId id = -1;
    int player = 0;
    std::array<bool, kPadButtonCount> buttons{};
    std::array<std::uint64_t, kPadButtonCount> pressed_at{};
    std::array<float, kPadAxisCount> axes{};  // raw, as reported (Y down)
  };
  static float raw_axis(const Pad& pad, GamepadAxis axis) { return pad.axes[static_cast<std::size_t>(axis)]; }
  Pad* pad_of(PadId id);
  const Pad* pad_for_player(int player) const;
  // A key, pad button or stick push: the touch controls hide, and the kind is noted.
  void device_used(InputDevice kind);
  // Sends the using-notice of InputState when a player takes up another kind of device.
  void using_device(InputDevice kind);
  // Queues the engine's own event of a pad button (InputState::pad_button) of a pad that
  // drives a player.
  void pad_event(const Pad& pad, int button, bool down);
  // Lets go of every button of a pad (focus lost, unplugged), with their events.
  void release_pad_buttons(Pad& pad);
  void index_sources();
  void set_menus_wanted(bool wanted);
  // Queues a one-frame press of a notice button.
  void notice(std::string name);
  void set_pointer_wanted(bool wanted);

  bool chord_held(const KeyChord& chord) const;
  bool pad_button_held(const Pad& pad, int button) const;
  float pad_axis(const Pad& pad, GamepadAxis axis) const;  // dead zone applied, Y up
  bool sources_held(std::size_t index) const;              // the button's own keys, pad and touch
  bool button_value(std::size_t index) const;              // and, in menus, its menu sources
  // without touch: the device axis InputState::device_axis() reads
  float axis_value(std::size_t index, bool with_touch = true) const;
  // Queues the named buttons whose state changed since the last look.
  void refresh_buttons();

  Bindings bindings_;
  TouchControls touch_;
  std::vector<std::vector<int>> button_touch_;  // touch button indices per button binding
  std::vector<std::vector<std::pair<int, AxisBinding::TouchAxis>>> axis_touch_;
  std::vector<std::vector<std::size_t>> menu_sources_;  // button indices per button binding
  std::vector<char> button_sent_;                       // last state queued per button binding
  // held only by what was already held when the menus started or stopped: not sent until let go
  std::vector<char> button_masked_;
  bool menus_wanted_ = false;
  std::vector<InputEvent> pending_;
  std::array<bool, kKeyCount> keys_{};
  std::array<std::uint64_t, kKeyCount> key_pressed_at_{};
  std::uint64_t press_count_ = 0;  // orders presses for "last pressed wins"
  std::vector<Pad> pads_;          // in connection order
  std::optional<InputDevice> in_use_;

  // The aiming pointer and what moves it.
  struct AimingFinger {
    bool active = false;
    std::int64_t device = 0;
    std::int64_t id = 0;
  };
  bool pointer_wanted_ = false;
  bool mouse_pressed_ = false;
  AimingFinger aiming_;
  std::optional<Vec2> pointer_at_;    // where the mouse or the aiming finger last pointed
  std::optional<Vec2> pointer_sent_;  // the last position queued
  std::function<void(bool shown)> cursor_switch_;
};

}  // namespace torvund
