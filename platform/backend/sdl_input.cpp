/*
 * Feeds keyboard, mouse, touch and game controller events from SDL into InputDevices. start()
 * brings up the controller subsystem, loads extra mappings and opens the pads present; after that
 * handle() translates one event at a time, and stop() undoes the setup. Pads from the start-up
 * scan and from device events meet in connect(), which keeps one SDL handle per instance id in
 * controllers_ for removal or stop() to close. Positions pass through screen_point() for touches
 * and window_point() for the mouse, both of which prefer the touch mapper when one is set.
 */
#include "platform/backend/sdl_input.hpp"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

#include <SDL2/SDL.h>

#include "platform/core/log.hpp"
#include "platform/input/input_devices.hpp"

namespace torvund {
namespace fs = std::filesystem;
namespace {

// Our codes are SDL's numbers, passed through as they are.
static_assert(static_cast<int>(Key::a) == SDL_SCANCODE_A && static_cast<int>(Key::z) == SDL_SCANCODE_Z);
// SDL puts 0 after 9, so this run goes from digit1 to digit0. As in the other checks, just the
// ends are compared: two keys swapped inside a run would still compile and then report each
// other's presses.
static_assert(static_cast<int>(Key::digit1) == SDL_SCANCODE_1 && static_cast<int>(Key::digit0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(Key::return_key) == SDL_SCANCODE_RETURN &&
              static_cast<int>(Key::slash) == SDL_SCANCODE_SLASH);
static_assert(static_cast<int>(Key::back_quote) == SDL_SCANCODE_GRAVE &&
              static_cast<int>(Key::quote) == SDL_SCANCODE_APOSTROPHE);
static_assert(static_cast<int>(Key::caps_lock) == SDL_SCANCODE_CAPSLOCK &&
              static_cast<int>(Key::f12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(Key::print_screen) == SDL_SCANCODE_PRINTSCREEN &&
              static_cast<int>(Key::up_arrow) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::num_lock) == SDL_SCANCODE_NUMLOCKCLEAR &&
              static_cast<int>(Key::keypad_period) == SDL_SCANCODE_KP_PERIOD);
static_assert(static_cast<int>(Key::keypad0) == SDL_SCANCODE_KP_0 &&
              static_cast<int>(Key::menu) == SDL_SCANCODE_APPLICATION &&
              static_cast<int>(Key::keypad_equals) == SDL_SCANCODE_KP_EQUALS);
static_assert(static_cast<int>(Key::left_control) == SDL_SCANCODE_LCTRL &&
              static_cast<int>(Key::right_super) == SDL_SCANCODE_RGUI);
// Equal counts let key_of_scancode() use kKeyCount as its upper bound without cutting off
// scancodes SDL defines.
static_assert(kKeyCount == SDL_NUM_SCANCODES);
static_assert(static_cast<int>(GamepadButton::a) == SDL_CONTROLLER_BUTTON_A &&
              static_cast<int>(GamepadButton::start) == SDL_CONTROLLER_BUTTON_START &&
              static_cast<int>(GamepadButton::right_shoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
              static_cast<int>(GamepadButton::dpad_right) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
              static_cast<int>(GamepadButton::misc) == SDL_CONTROLLER_BUTTON_MISC1 &&
              static_cast<int>(GamepadButton::touchpad) == SDL_CONTROLLER_BUTTON_TOUCHPAD);
// handle() passes SDL's button number on as a plain number, so the count has to agree as well as
// the order.
static_assert(kPadReportedButtons == SDL_CONTROLLER_BUTTON_MAX);
// handle() casts SDL's axis number straight to GamepadAxis; with another order a trigger would
// move a stick.
static_assert(static_cast<int>(GamepadAxis::left_x) == SDL_CONTROLLER_AXIS_LEFTX &&
              static_cast<int>(GamepadAxis::right_y) == SDL_CONTROLLER_AXIS_RIGHTY &&
              static_cast<int>(GamepadAxis::left_trigger) == SDL_CONTROLLER_AXIS_TRIGGERLEFT &&
              static_cast<int>(GamepadAxis::right_trigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
static_assert(kPadAxisCount == SDL_CONTROLLER_AXIS_MAX);

// The lines of a mapping file that SDL would take on this system (those whose "platform:"
// names it), at most kMaxMappings of them; `dropped` counts the ones past that.
std::string mappings_for_this_system(const std::string& text, std::size_t& kept, std::size_t& dropped) {
  // Platform names are compared without regard to case but at full length. For a line holding
  // "platform:Linux," the name is "Linux", which matches on Linux and is skipped on Windows. Lines
  // without the field, such as blank ones, are skipped and count neither as kept nor as dropped.
  const std::string platform = SDL_GetPlatform();
  std::string out;
  kept = 0;
  dropped = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack a newline; it then runs to the end of the text, and the next start
    // lies past the end and stops the loop.
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    const auto field = line.find("platform:");
    if (field == std::string_view::npos) continue;
    // 9 is the length of "platform:". If no comma follows, the name is the rest of the line.
    const std::string_view rest = line.substr(field + 9);
    const std::string_view name = rest.substr(0, rest.find(','));
    // The sizes are compared first because `name` is a view into the file's text with no
    // terminator of its own; the comparison then stays inside it.
    if (name.size() != platform.size() || SDL_strncasecmp(name.data(), platform.c_str(), platform.size()) != 0)
      continue;
    // The loop carries on past the limit so that the warning in start() can give the exact number
    // left out.
    if (kept == SdlInput::kMaxMappings) {
      ++dropped;
      continue;
    }
    ++kept;
    out.append(line);
    out += '\n';
  }
  return out;
}

// The default opener. Failure gives the default id of -1, which connect() ignores. The result
// carries the instance id, not the device index: indices shift as pads come and go, while later
// events name the pad by instance id.
SdlInput::OpenedPad open_with_sdl(int device_index) {
  if (!SDL_IsGameController(device_index)) return {};
  SDL_GameController* c = SDL_GameControllerOpen(device_index);
  if (c == nullptr) {
    log_warning(std::string("input: cannot open a game controller: ") + SDL_GetError());
    return {};
  }
  return {SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), c};
}

}  // namespace

Key key_of_scancode(SDL_Scancode scancode) {
  const int code = static_cast<int>(scancode);
  // With SDL's 512 scancodes, 511 is still cast to a Key, while 512 or a negative number becomes
  // Key::unknown.
  return code < 0 || code >= static_cast<int>(kKeyCount) ? Key::unknown : static_cast<Key>(code);
}

// stop() calls into devices_, so the InputDevices object has to outlive this one.
SdlInput::~SdlInput() {
  // After SDL_Quit the handles are already gone; closing them again would touch freed memory.
  if (started_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) stop();
}

bool SdlInput::start(const fs::path& data_folder) {
  // SDL would otherwise send a mouse event along with each touch, and one tap would arrive twice.
  // Set before the subsystem starts, so it holds even when pads are unavailable.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log_warning(std::string("input: no game controllers: ") + SDL_GetError());
    return false;
  }
  started_ = true;
  // An opener given through set_pad_opener() before this call stays in place.
  if (!opener_) opener_ = open_with_sdl;
  // The callback captures nothing, so it does not depend on this object's lifetime. It checks for
  // video at each call because the cursor belongs to that subsystem, which may not be running.
  devices_.set_cursor_switch([](bool shown) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  });
  const fs::path db = data_folder / "gamecontrollerdb.txt";
  std::error_code ec;
  if (fs::is_regular_file(db, ec)) {
    const std::uintmax_t bytes = fs::file_size(db, ec);
    if (ec || bytes > kMaxMappingBytes) {
      log_warning("input: " + db.string() + ": too large, not read");
    } else {
      std::ifstream in(db, std::ios::binary);
      std::string text(static_cast<std::size_t>(bytes), '\0');
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      // The read may come up short if the file shrank after its size was taken; the text is cut to
      // what arrived so that no zero bytes are parsed as lines.
      text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
      std::size_t kept = 0;
      std::size_t dropped = 0;
      const std::string lines = mappings_for_this_system(text, kept, dropped);
      if (dropped > 0)
        log_warning("input: " + db.string() + ": more than " + std::to_string(kMaxMappings) + " mappings for " +
                    SDL_GetPlatform() + "; the " + std::to_string(dropped) + " after them are not read");
      // SDL refuses a memory stream of zero bytes, so a file with nothing for this system counts
      // as 0 mappings, not as an error. The final 1 makes SDL free the stream; `lines` stays alive
      // until the call returns.
      const int n = kept == 0 ? 0
                              : SDL_GameControllerAddMappingsFromRW(
                                    SDL_RWFromConstMem(lines.data(), static_cast<int>(lines.size())), 1);
      if (n < 0)
        log_warning("input: " + db.string() + ": " + SDL_GetError());
      else
        log_info("input: " + std::to_string(n) + " controller mappings from " + db.string());
    }
  }
  // Pads known only through the file were not game controllers when the subsystem started,
  // so no device event announces them: open what is there now. Pads also announced by an
  // event are recognised by their instance id.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) connect(opener_(i));
  return true;
}

// Handles are closed before the subsystem quits, since quitting frees them. If SDL has already
// shut the subsystem down, only our own records are cleared. A second call does nothing.
void SdlInput::stop() {
  if (!started_) return;
  const bool running = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
  if (running) {
    for (const auto& [id, controller] : controllers_) close(controller);
  }
  controllers_.clear();
  devices_.forget_pads();
  devices_.set_cursor_switch({});
  if (running) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

// Leaves controllers_ alone, so callers drop the entry themselves. A null handle comes from a
// made-up pad.
void SdlInput::close(SDL_GameController* controller) const {
  if (controller != nullptr && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_GameControllerClose(controller);
}

void SdlInput::connect(OpenedPad pad) {
  if (pad.id < 0) return;
  const char* name = pad.controller != nullptr ? SDL_GameControllerName(pad.controller) : nullptr;
  // An empty name marks a pad without a handle, while a real one that SDL has no name for becomes
  // "(unnamed)", so the two stay distinct.
  if (!devices_.connect_pad(pad.id, pad.controller != nullptr ? (name ? name : "(unnamed)") : "")) {
    // Opening a pad twice only adds a reference to the same handle.
    close(pad.controller);
    return;
  }
  // The map owns one reference to the handle, released on removal or in stop(). Pads without a
  // handle are not entered.
  if (pad.controller != nullptr) controllers_[pad.id] = pad.controller;
}

void SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // SDL keeps sending key-down events while a key is held; only the first counts as a press.
      if (event.key.repeat != 0) break;
      devices_.key_changed(key_of_scancode(event.key.keysym.scancode), true);
      break;
    case SDL_KEYUP: devices_.key_changed(key_of_scancode(event.key.keysym.scancode), false); break;
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index in this event but an instance id in the other controller events.
      if (opener_) connect(opener_(event.cdevice.which));
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (const auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
        close(it->second);
        controllers_.erase(it);
      }
      // Called outside the lookup because pads without a handle are known to devices_ but missing
      // from controllers_.
      devices_.disconnect_pad(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      devices_.pad_button_changed(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        // The range is lopsided: -32768 / 32767 is slightly below -1, so it is clamped, while
        // 32767 gives exactly 1.
        const float v = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
        devices_.pad_axis_moved(event.caxis.which, static_cast<GamepadAxis>(event.caxis.axis), v);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(event.tfinger, event.type); break;
    case SDL_MOUSEMOTION:
      // Mouse events that SDL makes from touches are dropped; finger() already reports those
      // touches.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      devices_.mouse_moved(window_point(event.motion.windowID,
                                        {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      devices_.mouse_button_changed(event.type == SDL_MOUSEBUTTONDOWN,
                                    window_point(event.button.windowID, {static_cast<float>(event.button.x),
                                                                         static_cast<float>(event.button.y)}));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) devices_.focus_lost();
      break;
    case SDL_APP_WILLENTERBACKGROUND: devices_.focus_lost(); break;
    default: break;
  }
}

void SdlInput::finger(const SDL_TouchFingerEvent& e, Uint32 type) {
  // Touchpads also report fingers; only a touch screen gets on-screen controls. SDL looks the
  // device up through the video driver, so events made without one are taken as a screen.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    const SDL_TouchDeviceType kind = SDL_GetTouchDeviceType(e.touchId);
    if (kind == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || kind == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return;
  }
  const InputDevices::Finger phase = type == SDL_FINGERDOWN     ? InputDevices::Finger::down
                                     : type == SDL_FINGERMOTION ? InputDevices::Finger::move
                                                                : InputDevices::Finger::up;
  // A lifted finger carries no position. For down and move, nothing means that the mapper found
  // the touch off the drawn screen.
  devices_.finger(phase, e.touchId, e.fingerId, phase == InputDevices::Finger::up ? std::nullopt : screen_point(e));
}

// SDL gives touches as fractions of the window, but the mapper wants window coordinates: (0.5,
// 0.25) in a 1280 x 720 window becomes (640, 180).
std::optional<Vec2> SdlInput::screen_point(const SDL_TouchFingerEvent& e) const {
  const Vec2 fraction{e.x, e.y};
  if (!touch_mapper_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return fraction;
  SDL_Window* window = SDL_GetWindowFromID(e.windowID);
  // The event may name no window that SDL can find; the focused one then supplies the size.
  if (window == nullptr) window = SDL_GetKeyboardFocus();
  if (window == nullptr) return fraction;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return touch_mapper_({fraction.x * static_cast<float>(w), fraction.y * static_cast<float>(h)});
}

// Unlike a touch, a mouse position has no fraction to fall back on, so without a mapper the
// window's size is needed: (320, 180) in 1280 x 720 gives (0.25, 0.25).
std::optional<Vec2> SdlInput::window_point(Uint32 window_id, Vec2 at) const {
  if (touch_mapper_) return touch_mapper_(at);
  SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetWindowFromID(window_id) : nullptr;
  int w = 0;
  int h = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
  // The size stays 0 when no window was found, and this return also prevents a division by zero.
  if (w <= 0 || h <= 0) return std::nullopt;
  return Vec2{at.x / static_cast<float>(w), at.y / static_cast<float>(h)};
}

}  // namespace torvund
