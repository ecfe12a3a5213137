/*
 * Applies queued input events to named switches, axes and the pointer once per frame, then answers
 * lookups from that state. Events wait in one list until begin_frame() moves them to the applied
 * list and works through them in order, so readers see no change in between. Releasing everything
 * goes through the same queue and therefore also needs a following begin_frame() to take effect.
 */
#include "platform/input/input_state.hpp"

#include <algorithm>
#include <cmath>

namespace torvund {

void InputState::begin_frame() {
  // Last frame's edges must go before any event is applied, or a button held for several frames
  // would read as pressed in each of them.
  for (auto* s : {&buttons_, &keys_, &pad_buttons_}) {
    for (auto& [name, sw] : *s) {
      sw.was_held = sw.held;
      sw.pressed = false;
      sw.released = false;
    }
  }
  // Clearing before the swap leaves the queue empty, while the applied list holds exactly this
  // frame's events until the next call.
  applied_.clear();
  applied_.swap(queued_);
  pointer_moved_ = false;
  pointer_wanted_ = false;
  menu_wanted_ = false;
  for (const auto& e : applied_) {
    switch (e.kind) {
      case InputEvent::Kind::pointer:
        // A position with a non-finite coordinate is dropped whole, so the pointer stays where it
        // was.
        if (std::isfinite(e.value) && std::isfinite(e.y)) {
          pointer_ = {std::clamp(e.value, 0.0f, 1.0f), std::clamp(e.y, 0.0f, 1.0f)};
          has_pointer_ = true;
          pointer_moved_ = true;
        }
        break;
      case InputEvent::Kind::button:
        apply(buttons_, e.name, e.value > 0.5f);
        // Only the press of a notice picks the device; its release changes nothing.
        if (e.value > 0.5f) note_device(e.name);
        break;
      case InputEvent::Kind::key: apply(keys_, e.name, e.value > 0.5f); break;
      case InputEvent::Kind::pad_button:
        apply(pad_buttons_, std::to_string(e.pad) + ":" + e.name, e.value > 0.5f);
        break;
      case InputEvent::Kind::axis:
      case InputEvent::Kind::device_axis: {
        // Clamping would let NaN through, so non-finite values become 0 first; 1.7 becomes 1.
        const float v = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
        (e.kind == InputEvent::Kind::axis ? axes_ : device_axes_)[e.name] = v;
        break;
      }
    }
  }
}

void InputState::note_device(std::string_view notice) {
  if (notice == kUsingKeyboardButton) device_ = InputDevice::keyboard;
  if (notice == kUsingPadButton) device_ = InputDevice::pad;
  if (notice == kUsingTouchButton) device_ = InputDevice::touch;
}

// A tap that goes down and up between two frames still counts as pressed in the next one.
void InputState::apply(Switches& s, const std::string& name, bool is_down) {
  auto& sw = s[name];
  // Edges compare with the state left by the previous event, not the previous frame. Down then up
  // in one frame sets both edges and ends not held, and a repeated down while held adds no edge.
  if (is_down && !sw.held) sw.pressed = true;
  if (!is_down && sw.held) sw.released = true;
  sw.held = is_down;
}

bool InputState::held(const Switches& s, std::string_view name) {
  // Looking up with find keeps a query for an unknown name from adding an entry.
  const auto it = s.find(name);
  return it != s.end() && it->second.held;
}

bool InputState::down(const Switches& s, std::string_view name) {
  const auto it = s.find(name);
  return it != s.end() && it->second.pressed;
}

bool InputState::up(const Switches& s, std::string_view name) {
  const auto it = s.find(name);
  return it != s.end() && it->second.released;
}

float InputState::axis(std::string_view name) const {
  const auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

float InputState::device_axis(std::string_view name) const {
  const auto it = device_axes_.find(name);
  return it == device_axes_.end() ? 0.0f : it->second;
}

bool InputState::any_key_down() const {
  // Pad buttons are not counted, only keys and named buttons.
  return std::any_of(keys_.begin(), keys_.end(), [](const auto& kv) { return kv.second.pressed; }) ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const auto& kv) { return kv.second.pressed; });
}

bool InputState::pad_button(int pad, std::string_view name) const {
  return held(pad_buttons_, std::to_string(pad) + ":" + std::string(name));
}

bool InputState::pad_button_down(int pad, std::string_view name) const {
  return down(pad_buttons_, std::to_string(pad) + ":" + std::string(name));
}

std::string InputState::key_pressed() const {
  for (const auto& [name, sw] : keys_)
    if (sw.pressed) return name;
  return {};
}

std::string InputState::pad_button_pressed(int pad) const {
  // The colon belongs to the prefix, so pad 1 matches "1:Start" and returns "Start", but would not
  // match "10:Start".
  const std::string prefix = std::to_string(pad) + ":";
  for (const auto& [name, sw] : pad_buttons_)
    if (sw.pressed && name.starts_with(prefix)) return name.substr(prefix.size());
  return {};
}

// Events that arrived but were not applied yet are dropped too: after a focus loss nothing
// is held, whatever was in flight.
void InputState::release_all() {
  queued_.clear();
  for (auto* s : {&buttons_, &keys_}) {
    for (auto& [name, sw] : *s) {
      // Releases are queued as ordinary events, so they show up in applied() as well as in the up
      // edges.
      if (sw.held) queued_.push_back({s == &buttons_ ? InputEvent::Kind::button : InputEvent::Kind::key, name, 0.0f});
    }
  }
  for (auto& [name, sw] : pad_buttons_) {
    if (!sw.held) continue;
    const auto colon = name.find(':');
    InputEvent up{InputEvent::Kind::pad_button, name.substr(colon + 1), 0.0f};
    // The player is read back from the single digit before the colon: "2:Start" gives 2.
    up.pad = name[0] - '0';
    queued_.push_back(std::move(up));
  }
  for (auto& [name, v] : axes_) {
    if (v != 0.0f) queued_.push_back({InputEvent::Kind::axis, name, 0.0f});
  }
  for (auto& [name, v] : device_axes_) {
    if (v != 0.0f) queued_.push_back({InputEvent::Kind::device_axis, name, 0.0f});
  }
}

// The maps are sorted by name, so equal state gives equal text whatever order the events came in.
// Axes at zero are left out, which makes an axis that returned to rest look the same as one never
// moved.
std::string InputState::describe() const {
  std::string out;
  for (const auto& [name, sw] : buttons_) {
    if (sw.held) out += "b:" + name + ";";
  }
  for (const auto& [name, sw] : keys_) {
    if (sw.held) out += "k:" + name + ";";
  }
  for (const auto& [name, sw] : pad_buttons_) {
    if (sw.held) out += "g:" + name + ";";
  }
  for (const auto& [name, v] : axes_) {
    if (v != 0.0f) out += "a:" + name + "=" + std::to_string(v) + ";";
  }
  for (const auto& [name, v] : device_axes_) {
    if (v != 0.0f) out += "d:" + name + "=" + std::to_string(v) + ";";
  }
  if (has_pointer_) out += "p:" + std::to_string(pointer_.x) + "," + std::to_string(pointer_.y) + ";";
  return out;
}

}  // namespace torvund
