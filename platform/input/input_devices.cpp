#include "platform/input/input_devices.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

#include <SDL.h>

#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/input/key_names.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace fs = std::filesystem;
namespace {

// Axis changes smaller than this are not worth an event (and a line in every recording);
// rest and full deflection are always sent exactly.
constexpr float kAxisStep = 1.0f / 128.0f;
constexpr float kTriggerButtonAt = 0.5f;

// The lines of a mapping file that SDL would take on this system (those whose "platform:"
// names it), at most kMaxMappings of them; `dropped` counts the ones past that.
std::string mappings_for_this_system(const std::string& text, std::size_t& kept, std::size_t& dropped) {
  const std::string platform = SDL_GetPlatform();
  std::string out;
  kept = 0;
  dropped = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    const auto field = line.find("platform:");
    if (field == std::string_view::npos) continue;
    const std::string_view rest = line.substr(field + 9);
    const std::string_view name = rest.substr(0, rest.find(','));
    if (name.size() != platform.size() || SDL_strncasecmp(name.data(), platform.c_str(), platform.size()) != 0)
      continue;
    if (kept == InputDevices::kMaxMappings) {
      ++dropped;
      continue;
    }
    ++kept;
    out.append(line);
    out += '\n';
  }
  return out;
}

Bindings bindings_for(const fs::path& content_root) {
  const fs::path file = content_root / "input" / "bindings.json";
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    log_warning(file.string() + ": missing; only keys reach the game");
    return {};
  }
  return Bindings::load(file, user_data_folder());
}

InputDevices::OpenedPad open_with_sdl(int device_index) {
  if (!SDL_IsGameController(device_index)) return {};
  SDL_GameController* c = SDL_GameControllerOpen(device_index);
  if (c == nullptr) {
    log_warning(std::string("input: cannot open a game controller: ") + SDL_GetError());
    return {};
  }
  return {SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), c};
}

// Last pressed wins when both directions are held.
float two_way(bool negative, std::uint64_t negative_at, bool positive, std::uint64_t positive_at) {
  if (negative && positive) return negative_at > positive_at ? -1.0f : 1.0f;
  if (negative) return -1.0f;
  if (positive) return 1.0f;
  return 0.0f;
}

}  // namespace

std::string pad_removed_button(int player) {
  return player <= 1 ? std::string("PadRemoved") : "PadRemoved" + std::to_string(player);
}

InputDevices::InputDevices(Engine& engine) : InputDevices(bindings_for(engine.content().root())) {}

InputDevices::InputDevices(Bindings bindings) : bindings_(std::move(bindings)), touch_(bindings_.touch) {
  // Bindings are validated, so every touch name resolves.
  for (const auto& b : bindings_.buttons) {
    std::vector<int> indices;
    for (const auto& t : b.touch) indices.push_back(touch_.layout().button_index(t));
    button_touch_.push_back(std::move(indices));
  }
  for (const auto& a : bindings_.axes) {
    std::vector<std::pair<int, AxisBinding::TouchAxis>> sticks;
    for (const auto& t : a.touch) sticks.emplace_back(touch_.layout().stick_index(t.stick), t);
    axis_touch_.push_back(std::move(sticks));
  }
  button_sent_.assign(bindings_.buttons.size(), 0);
}

InputDevices::~InputDevices() {
  // After SDL_Quit the handles are already gone; closing them again would touch freed memory.
  if (sdl_started_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) stop_sdl();
}

bool InputDevices::start_sdl(const fs::path& data_folder) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log_warning(std::string("input: no game controllers: ") + SDL_GetError());
    return false;
  }
  sdl_started_ = true;
  if (!opener_) opener_ = open_with_sdl;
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
      text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
      std::size_t kept = 0;
      std::size_t dropped = 0;
      const std::string lines = mappings_for_this_system(text, kept, dropped);
      if (dropped > 0)
        log_warning("input: " + db.string() + ": more than " + std::to_string(kMaxMappings) + " mappings for " +
                    SDL_GetPlatform() + "; the " + std::to_string(dropped) + " after them are not read");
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
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    const OpenedPad p = opener_(i);
    if (p.id >= 0) connect_pad(p);
  }
  return true;
}

void InputDevices::stop_sdl() {
  if (!sdl_started_) return;
  const bool running = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
  for (auto& p : pads_) {
    if (p.opened.controller != nullptr && running) SDL_GameControllerClose(p.opened.controller);
  }
  pads_.clear();
  refresh_buttons();
  if (running) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  sdl_started_ = false;
}

void InputDevices::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.repeat != 0) break;
      set_key(event.key.keysym.scancode, true);
      break;
    case SDL_KEYUP: set_key(event.key.keysym.scancode, false); break;
    case SDL_CONTROLLERDEVICEADDED:
      if (opener_) {
        const OpenedPad p = opener_(event.cdevice.which);
        if (p.id >= 0) connect_pad(p);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: disconnect_pad(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* p = pad_of(event.cbutton.which); p && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
        set_pad_button(*p, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* p = pad_of(event.caxis.which); p && event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        const float v = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
        set_pad_axis(*p, static_cast<SDL_GameControllerAxis>(event.caxis.axis), v);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(event.tfinger, event.type); break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      if (const auto at = window_point(event.motion.windowID,
                                       {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}))
        pointer_at_ = at;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouse_pressed_ = event.type == SDL_MOUSEBUTTONDOWN;
      if (mouse_pressed_) {
        // A click aims where it lands, even without a move before it.
        if (const auto at = window_point(event.button.windowID,
                                         {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}))
          pointer_at_ = at;
        device_used(InputDevice::keyboard);
      }
      refresh_buttons();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        release_all();
        notice(std::string(kFocusLostButton));
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      release_all();
      notice(std::string(kFocusLostButton));
      break;
    default: break;
  }
}

void InputDevices::update(InputState& input) {
  set_pointer_wanted(input.pointer_wanted());
  refresh_buttons();
  for (auto& e : pending_) input.queue(std::move(e));
  pending_.clear();
  if (pointer_wanted_ && pointer_at_ && pointer_at_ != pointer_sent_) {
    input.queue({InputEvent::Kind::pointer, "", pointer_at_->x, pointer_at_->y});
    pointer_sent_ = pointer_at_;
  }
  for (std::size_t i = 0; i < bindings_.axes.size(); ++i) {
    const float v = axis_value(i);
    const float now = input.axis(bindings_.axes[i].name);
    if (v == now) continue;
    if (std::abs(v - now) >= kAxisStep || v == 0.0f || std::abs(v) == 1.0f)
      input.queue({InputEvent::Kind::axis, bindings_.axes[i].name, v});
  }
  for (std::size_t i = 0; i < bindings_.axes.size(); ++i) {
    const float v = axis_value(i, false);
    const float now = input.device_axis(bindings_.axes[i].name);
    if (v == now) continue;
    if (std::abs(v - now) >= kAxisStep || v == 0.0f || std::abs(v) == 1.0f)
      input.queue({InputEvent::Kind::device_axis, bindings_.axes[i].name, v});
  }
}

void InputDevices::release_all() {
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    if (keys_[k]) set_key(static_cast<SDL_Scancode>(k), false);
  }
  for (auto& p : pads_) {
    p.buttons.fill(false);
    p.axes.fill(0.0f);
  }
  touch_.release_all();
  mouse_pressed_ = false;
  aiming_.active = false;
  refresh_buttons();
}

void InputDevices::set_pointer_wanted(bool wanted) {
  if (wanted == pointer_wanted_) return;
  pointer_wanted_ = wanted;
  // What pointed before the game asked is not news: only moves from now on are reported.
  pointer_at_.reset();
  pointer_sent_.reset();
  if (!wanted) aiming_.active = false;
  if (sdl_started_ && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(wanted ? SDL_DISABLE : SDL_ENABLE);
}

std::optional<Vec2> InputDevices::window_point(Uint32 window_id, Vec2 at) const {
  if (touch_mapper_) return touch_mapper_(at);
  SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetWindowFromID(window_id) : nullptr;
  int w = 0;
  int h = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return std::nullopt;
  return Vec2{at.x / static_cast<float>(w), at.y / static_cast<float>(h)};
}

void InputDevices::connect_pad(OpenedPad opened) {
  if (pad_of(opened.id) != nullptr) {
    // Opening a pad twice only adds a reference to the same handle.
    if (opened.controller != nullptr) SDL_GameControllerClose(opened.controller);
    return;
  }
  Pad pad;
  pad.opened = opened;
  for (int slot : {1, 2}) {
    if (pad_for_player(slot) == nullptr) {
      pad.player = slot;
      break;
    }
  }
  pads_.push_back(pad);
  if (opened.controller != nullptr) {
    const char* name = SDL_GameControllerName(opened.controller);
    log_info(std::string("input: game controller connected: ") + (name ? name : "(unnamed)") +
             (pad.player > 0 ? " (player " + std::to_string(pad.player) + ")" : " (waiting)"));
  }
}

void InputDevices::disconnect_pad(SDL_JoystickID id) {
  const auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.opened.id == id; });
  if (it == pads_.end()) return;
  if (it->opened.controller != nullptr && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
    SDL_GameControllerClose(it->opened.controller);
  const int slot = it->player;
  pads_.erase(it);
  if (slot > 0) {
    for (auto& p : pads_) {
      if (p.player == 0) {
        p.player = slot;
        break;
      }
    }
  }
  refresh_buttons();
  if (slot > 0) notice(pad_removed_button(slot));
}

int InputDevices::pad_player(SDL_JoystickID id) const {
  for (const auto& p : pads_) {
    if (p.opened.id == id) return p.player;
  }
  return -1;
}

InputDevices::Pad* InputDevices::pad_of(SDL_JoystickID id) {
  for (auto& p : pads_) {
    if (p.opened.id == id) return &p;
  }
  return nullptr;
}

const InputDevices::Pad* InputDevices::pad_for_player(int player) const {
  for (const auto& p : pads_) {
    if (p.player == player) return &p;
  }
  return nullptr;
}

void InputDevices::set_key(SDL_Scancode key, bool down) {
  if (static_cast<int>(key) < 0 || key >= SDL_NUM_SCANCODES || keys_[key] == down) return;
  const std::string_view name = key_name(key);
  if (name.empty()) return;  // no binding can name it
  keys_[key] = down;
  if (down) {
    key_pressed_at_[key] = ++press_count_;
    device_used(InputDevice::keyboard);
  }
  pending_.push_back({InputEvent::Kind::key, std::string(name), down ? 1.0f : 0.0f});
  refresh_buttons();
}

void InputDevices::set_pad_button(Pad& pad, int button, bool down) {
  const auto b = static_cast<std::size_t>(button);
  if (pad.buttons[b] == down) return;
  pad.buttons[b] = down;
  if (down) {
    pad.pressed_at[b] = ++press_count_;
    device_used(InputDevice::pad);
  }
  refresh_buttons();
}

void InputDevices::set_pad_axis(Pad& pad, SDL_GameControllerAxis axis, float value) {
  const auto a = static_cast<std::size_t>(axis);
  const float before = pad.axes[a];
  pad.axes[a] = value;
  const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  if (trigger && before < kTriggerButtonAt && value >= kTriggerButtonAt) {
    const int as_button = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? kPadLeftTriggerButton : kPadRightTriggerButton;
    pad.pressed_at[static_cast<std::size_t>(as_button)] = ++press_count_;
  }
  // A drifting stick resting inside the dead zone is not the player using the pad.
  if (pad_axis(pad, axis) != 0.0f) device_used(InputDevice::pad);
  if (trigger) refresh_buttons();
}

void InputDevices::finger(const SDL_TouchFingerEvent& e, Uint32 type) {
  // Touchpads also report fingers; only a touch screen gets on-screen controls. SDL looks the
  // device up through the video driver, so events made without one are taken as a screen.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    const SDL_TouchDeviceType kind = SDL_GetTouchDeviceType(e.touchId);
    if (kind == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || kind == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return;
  }
  const std::optional<Vec2> at = screen_point(e);
  const bool aiming = aiming_.active && aiming_.device == e.touchId && aiming_.id == e.fingerId;
  if (type == SDL_FINGERDOWN) {
    touch_.set_visible(true);
    using_device(InputDevice::touch);
    const std::optional<ScreenRect>& area = touch_.layout().aim;
    const bool took_control = at && touch_.finger_down(e.touchId, e.fingerId, *at);
    if (at && !took_control && pointer_wanted_ && !aiming_.active && area && area->contains(*at)) {
      aiming_ = {true, e.touchId, e.fingerId};
      pointer_at_ = at;
    }
  } else if (type == SDL_FINGERMOTION) {
    if (aiming && at) pointer_at_ = at;
    if (at) touch_.finger_move(e.touchId, e.fingerId, *at);  // in the bars: stays where it was
  } else {
    if (aiming) aiming_.active = false;
    touch_.finger_up(e.touchId, e.fingerId);
  }
  refresh_buttons();
}

std::optional<Vec2> InputDevices::screen_point(const SDL_TouchFingerEvent& e) const {
  const Vec2 fraction{e.x, e.y};
  if (!touch_mapper_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return fraction;
  SDL_Window* window = SDL_GetWindowFromID(e.windowID);
  if (window == nullptr) window = SDL_GetKeyboardFocus();
  if (window == nullptr) return fraction;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return touch_mapper_({fraction.x * static_cast<float>(w), fraction.y * static_cast<float>(h)});
}

void InputDevices::device_used(InputDevice kind) {
  touch_.set_visible(false);
  using_device(kind);
}

void InputDevices::using_device(InputDevice kind) {
  if (in_use_ == kind) return;
  in_use_ = kind;
  switch (kind) {
    case InputDevice::keyboard: notice(std::string(kUsingKeyboardButton)); break;
    case InputDevice::pad: notice(std::string(kUsingPadButton)); break;
    case InputDevice::touch: notice(std::string(kUsingTouchButton)); break;
  }
}

// Down and up in one go: InputState counts it as pressed in the next frame and held in none.
void InputDevices::notice(std::string name) {
  pending_.push_back({InputEvent::Kind::button, name, 1.0f});
  pending_.push_back({InputEvent::Kind::button, std::move(name), 0.0f});
}

bool InputDevices::chord_held(const KeyChord& c) const {
  const auto held = [&](SDL_Scancode k) { return keys_[static_cast<std::size_t>(k)]; };
  return held(c.key) && (!c.ctrl || held(SDL_SCANCODE_LCTRL) || held(SDL_SCANCODE_RCTRL)) &&
         (!c.shift || held(SDL_SCANCODE_LSHIFT) || held(SDL_SCANCODE_RSHIFT)) &&
         (!c.alt || held(SDL_SCANCODE_LALT) || held(SDL_SCANCODE_RALT));
}

bool InputDevices::pad_button_held(const Pad& pad, int button) const {
  if (button == kPadLeftTriggerButton) return pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] >= kTriggerButtonAt;
  if (button == kPadRightTriggerButton) return pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] >= kTriggerButtonAt;
  return pad.buttons[static_cast<std::size_t>(button)];
}

float InputDevices::pad_axis(const Pad& pad, SDL_GameControllerAxis axis) const {
  const float dz = bindings_.dead_zone;
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    const float v = pad.axes[static_cast<std::size_t>(axis)];
    return v <= dz ? 0.0f : std::min(1.0f, (v - dz) / (1.0f - dz));
  }
  // Sticks drift as a pair, so the dead zone is a circle, rescaled to start from zero at its edge.
  const bool left = axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY;
  const float x = pad.axes[left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX];
  const float y = pad.axes[left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY];
  const float len = std::sqrt(x * x + y * y);
  if (len <= dz || len <= 0.0f) return 0.0f;
  const float scale = std::min(1.0f, (len - dz) / (1.0f - dz)) / len;
  const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
  return std::clamp(vertical ? -y * scale : x * scale, -1.0f, 1.0f);
}

bool InputDevices::button_value(std::size_t index) const {
  const ButtonBinding& b = bindings_.buttons[index];
  for (const auto& k : b.keys) {
    if (chord_held(k)) return true;
  }
  if (const Pad* p = pad_for_player(b.player)) {
    for (const int button : b.pad) {
      if (pad_button_held(*p, button)) return true;
    }
  }
  for (const int t : button_touch_[index]) {
    if (touch_.button_held(t)) return true;
  }
  return b.pointer && pointer_wanted_ && (mouse_pressed_ || aiming_.active);
}

float InputDevices::axis_value(std::size_t index, bool with_touch) const {
  const AxisBinding& a = bindings_.axes[index];
  float best = 0.0f;
  const auto offer = [&](float v) {
    if (std::abs(v) > std::abs(best)) best = v;
  };
  {
    bool neg = false;
    bool pos = false;
    std::uint64_t neg_at = 0;
    std::uint64_t pos_at = 0;
    for (const auto& kp : a.keys) {
      if (kp.negative != SDL_SCANCODE_UNKNOWN && keys_[kp.negative]) {
        neg = true;
        neg_at = std::max(neg_at, key_pressed_at_[kp.negative]);
      }
      if (keys_[kp.positive]) {
        pos = true;
        pos_at = std::max(pos_at, key_pressed_at_[kp.positive]);
      }
    }
    offer(two_way(neg, neg_at, pos, pos_at));
  }
  if (const Pad* p = pad_for_player(a.player)) {
    for (const auto& pa : a.pad_axes) {
      const float v = pad_axis(*p, pa.axis);
      offer(pa.invert ? -v : v);
    }
    bool neg = false;
    bool pos = false;
    std::uint64_t neg_at = 0;
    std::uint64_t pos_at = 0;
    for (const auto& pp : a.pad_buttons) {
      if (pad_button_held(*p, pp.negative)) {
        neg = true;
        neg_at = std::max(neg_at, p->pressed_at[static_cast<std::size_t>(pp.negative)]);
      }
      if (pad_button_held(*p, pp.positive)) {
        pos = true;
        pos_at = std::max(pos_at, p->pressed_at[static_cast<std::size_t>(pp.positive)]);
      }
    }
    offer(two_way(neg, neg_at, pos, pos_at));
  }
  for (const auto& [stick, t] : axis_touch_[index]) {
    if (!with_touch) break;
    const Vec2 v = touch_.stick_value(stick);
    const float c = t.vertical ? v.y : v.x;
    offer(t.invert ? -c : c);
  }
  return std::clamp(best, -1.0f, 1.0f);
}

void InputDevices::refresh_buttons() {
  for (std::size_t i = 0; i < bindings_.buttons.size(); ++i) {
    const bool held = button_value(i);
    if (held == (button_sent_[i] != 0)) continue;
    button_sent_[i] = held ? 1 : 0;
    pending_.push_back({InputEvent::Kind::button, bindings_.buttons[i].name, held ? 1.0f : 0.0f});
  }
}

}  // namespace torvund
