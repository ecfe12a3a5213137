#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "platform/input/bindings.hpp"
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
// Per frame the windowed loop passes every SDL event to handle() and then calls update()
// once, before Engine::run_frame. handle() tracks the devices and keeps every press of a
// named button or key as an event, so a tap shorter than a frame still shows; update()
// queues those, then each named axis whose value changed, then each device axis (the same
// axis from keys and pads alone) whose value changed.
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
class InputDevices {
 public:
  // An opened pad: SDL's instance id and handle (null for pads made up by tests).
  struct OpenedPad {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
  };
  // Opens the pad at an SDL device index; returns id -1 if it cannot be opened.
  using PadOpener = std::function<OpenedPad(int device_index)>;

  // The player's mapping file: its size, and the mappings for this system taken from it (SDL
  // looks through every mapping it holds for each one it adds, so many thousands would take
  // minutes; the community's file has some hundreds for one system).
  static constexpr std::uintmax_t kMaxMappingBytes = std::uintmax_t{8} << 20;
  static constexpr std::size_t kMaxMappings = 4096;

  // As an engine service: the content folder's input/bindings.json (a missing file is one
  // warning and no named inputs) changed by the player's override file. Throws ContentError
  // for a broken game file.
  explicit InputDevices(Engine& engine);
  explicit InputDevices(Bindings bindings);
  ~InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // Windowed runs, after SDL_Init: starts SDL's game controller subsystem, adds the mappings of
  // `data_folder`/gamecontrollerdb.txt if present, opens the pads already connected and keeps
  // touches from acting as mouse clicks. Returns false (with a warning) when pads are
  // unavailable; keyboard and touch still work.
  bool start_sdl(const std::filesystem::path& data_folder = user_data_folder());
  // Closes the pads and the subsystem; call before SDL_Quit (the destructor does it if SDL
  // is still running).
  void stop_sdl();

  void handle(const SDL_Event& event);
  void update(InputState& input);
  // Forgets everything held (focus lost): the next update() releases it. handle() calls it on
  // SDL_WINDOWEVENT_FOCUS_LOST and SDL_APP_WILLENTERBACKGROUND, and then sends the
  // kFocusLostButton notice.
  void release_all();

  // Pads by hand (handle() calls these for SDL's device events). Unplugging a pad that drives
  // a player sends that player's pad_removed_button() notice.
  void connect_pad(OpenedPad pad);
  void disconnect_pad(SDL_JoystickID id);
  // 1 or 2 for a pad driving a player, 0 for one waiting, -1 for an unknown id.
  int pad_player(SDL_JoystickID id) const;
  void set_pad_opener(PadOpener opener) { opener_ = std::move(opener); }

  // Where a touch lands on the drawn screen: takes a point in window coordinates (as mouse
  // events give them) and returns it as a fraction of the screen the controls are drawn on, or
  // nothing in letterbox bars. Without one (or without a window), SDL's fractions of the window
  // are used as they are.
  using TouchMapper = std::function<std::optional<Vec2>(Vec2 window_point)>;
  void set_touch_mapper(TouchMapper mapper) { touch_mapper_ = std::move(mapper); }

  // The on-screen controls, for the renderer: what to draw this frame (empty while hidden).
  std::vector<TouchShape> touch_overlay() const { return touch_.shapes(); }
  bool touch_visible() const { return touch_.visible(); }
  const Bindings& bindings() const { return bindings_; }

 private:
  struct Pad {
    OpenedPad opened;
    int player = 0;
    std::array<bool, kPadButtonCount> buttons{};
    std::array<std::uint64_t, kPadButtonCount> pressed_at{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  // raw, SDL's signs
  };
  Pad* pad_of(SDL_JoystickID id);
  const Pad* pad_for_player(int player) const;
  void set_pad_button(Pad& pad, int button, bool down);
  void set_pad_axis(Pad& pad, SDL_GameControllerAxis axis, float value);
  void set_key(SDL_Scancode key, bool down);
  void finger(const SDL_TouchFingerEvent& e, Uint32 type);
  std::optional<Vec2> screen_point(const SDL_TouchFingerEvent& e) const;
  // A key, pad button or stick push: the touch controls hide, and the kind is noted.
  void device_used(InputDevice kind);
  // Sends the using-notice of InputState when a player takes up another kind of device.
  void using_device(InputDevice kind);
  // Queues a one-frame press of a notice button.
  void notice(std::string name);
  // A point of a window as a fraction of the drawn screen, or nothing in letterbox bars.
  std::optional<Vec2> window_point(Uint32 window_id, Vec2 at) const;
  void set_pointer_wanted(bool wanted);

  bool chord_held(const KeyChord& chord) const;
  bool pad_button_held(const Pad& pad, int button) const;
  float pad_axis(const Pad& pad, SDL_GameControllerAxis axis) const;  // dead zone applied, Y up
  bool button_value(std::size_t index) const;
  // without touch: the device axis InputState::device_axis() reads
  float axis_value(std::size_t index, bool with_touch = true) const;
  // Queues the named buttons whose state changed since the last look.
  void refresh_buttons();

  Bindings bindings_;
  TouchControls touch_;
  std::vector<std::vector<int>> button_touch_;  // touch button indices per button binding
  std::vector<std::vector<std::pair<int, AxisBinding::TouchAxis>>> axis_touch_;
  std::vector<char> button_sent_;  // last state queued per button binding
  std::vector<InputEvent> pending_;
  std::array<bool, SDL_NUM_SCANCODES> keys_{};
  std::array<std::uint64_t, SDL_NUM_SCANCODES> key_pressed_at_{};
  std::uint64_t press_count_ = 0;  // orders presses for "last pressed wins"
  std::vector<Pad> pads_;          // in connection order
  PadOpener opener_;
  TouchMapper touch_mapper_;
  bool sdl_started_ = false;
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
};

}  // namespace torvund
