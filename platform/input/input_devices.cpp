/*
 * Turns raw key, mouse, pad and finger changes into the named buttons and axes of the bindings.
 * The change calls record device state, and refresh_buttons compares every bound button with what
 * was last sent and appends the differences to pending_. update() then hands that queue to
 * InputState and samples the pointer and the axes as they stand, so a quick tap between two
 * updates survives as a down and an up, while an axis shows just its latest value. The index
 * tables, sent flags and masks run parallel to the bindings, so they must match them in size and
 * order.
 */
#include "platform/input/input_devices.hpp"

#include <algorithm>
#include <cmath>

#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/input/key_names.hpp"
#include "platform/input/player_bindings.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace fs = std::filesystem;
namespace {

// Axis changes smaller than this are not worth an event (and a line in every recording);
// rest and full deflection are always sent exactly.
constexpr float kAxisStep = 1.0f / 128.0f;
// Compared with the raw trigger value, before the dead zone. Exactly 0.5 counts as held.
constexpr float kTriggerButtonAt = 0.5f;

// Without the game's file the result has no buttons or axes. Key events still go out, because
// key_changed queues them by key name without looking at the bindings.
Bindings bindings_for(Engine& engine) {
  const fs::path file = engine.content().root() / "input" / "bindings.json";
  // With an error code, exists() returns false on a failed lookup instead of throwing, so that
  // case is handled like a missing file.
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    log_warning(file.string() + ": missing; only keys reach the game");
    return {};
  }
  return engine.service<PlayerBindings>().bindings();
}

// Last pressed wins when both directions are held.
float two_way(bool negative, std::uint64_t negative_at, bool positive, std::uint64_t positive_at) {
  if (negative && positive) return negative_at > positive_at ? -1.0f : 1.0f;
  if (negative) return -1.0f;
  if (positive) return 1.0f;
  return 0.0f;
}

}  // namespace

// Player 1 (or lower) gets the bare name and player 2 gets "PadRemoved2", matching the way binding
// names end in "2" for the second player.
std::string pad_removed_button(int player) {
  return player <= 1 ? std::string("PadRemoved") : "PadRemoved" + std::to_string(player);
}

InputDevices::InputDevices(Engine& engine) : InputDevices(bindings_for(engine)) {}

// touch_ is built from the member bindings_, not from the moved-from parameter. Members initialise
// in declaration order, so bindings_ must be declared before touch_.
InputDevices::InputDevices(Bindings bindings) : bindings_(std::move(bindings)), touch_(bindings_.touch) {
  index_sources();
  button_sent_.assign(bindings_.buttons.size(), 0);
  button_masked_.assign(bindings_.buttons.size(), 0);
}

// Swaps bindings while keys may be down. If the button names match position by position, the sent
// flags are kept, so a button that stays held gets no second press.
void InputDevices::set_bindings(Bindings bindings) {
  const auto same_inputs = [&] {
    if (bindings.buttons.size() != bindings_.buttons.size()) return false;
    for (std::size_t i = 0; i < bindings.buttons.size(); ++i)
      if (bindings.buttons[i].name != bindings_.buttons[i].name) return false;
    return true;
  };
  // This must run before the move below, since it compares the old names with the new. The flags
  // are stored by position, so a changed list would attach them to the wrong buttons.
  if (!same_inputs()) {
    button_sent_.assign(bindings.buttons.size(), 0);
    button_masked_.assign(bindings.buttons.size(), 0);
  }
  bindings_ = std::move(bindings);
  // Must come before refresh_buttons, which reads these tables with the indices of the new
  // bindings.
  index_sources();
  // What the keys and buttons held now mean under the new bindings shows at the next update.
  refresh_buttons();
}

// Resolves touch and menu names to indices once, so that checking a button or axis needs no name
// lookup. Entry i of each table belongs to button i or axis i.
void InputDevices::index_sources() {
  button_touch_.clear();
  axis_touch_.clear();
  menu_sources_.clear();
  // Bindings are validated, so every touch name and menu source resolves.
  for (const auto& b : bindings_.buttons) {
    std::vector<int> indices;
    for (const auto& t : b.touch) indices.push_back(touch_.layout().button_index(t));
    button_touch_.push_back(std::move(indices));
    std::vector<std::size_t> sources;
    for (const auto& name : b.in_menus) {
      for (std::size_t j = 0; j < bindings_.buttons.size(); ++j)
        if (bindings_.buttons[j].name == name) sources.push_back(j);
    }
    menu_sources_.push_back(std::move(sources));
  }
  for (const auto& a : bindings_.axes) {
    std::vector<std::pair<int, AxisBinding::TouchAxis>> sticks;
    for (const auto& t : a.touch) sticks.emplace_back(touch_.layout().stick_index(t.stick), t);
    axis_touch_.push_back(std::move(sticks));
  }
}

void InputDevices::update(InputState& input) {
  // Both modes are set first because they change which buttons count as held. The refresh that
  // follows then puts the resulting changes into the queue emptied below.
  set_pointer_wanted(input.pointer_wanted());
  set_menus_wanted(input.menu_bindings_wanted());
  refresh_buttons();
  for (auto& e : pending_) input.queue(std::move(e));
  pending_.clear();
  // pointer_sent_ is empty after a mode change, so the first position after it is sent; later ones
  // are sent when they differ from the last.
  if (pointer_wanted_ && pointer_at_ && pointer_at_ != pointer_sent_) {
    input.queue({InputEvent::Kind::pointer, "", pointer_at_->x, pointer_at_->y});
    pointer_sent_ = pointer_at_;
  }
  for (std::size_t i = 0; i < bindings_.axes.size(); ++i) {
    const float v = axis_value(i);
    const float now = input.axis(bindings_.axes[i].name);
    if (v == now) continue;
    // The difference is measured from the value InputState holds, so small steps add up until they
    // reach 1/128 (about 0.0078). From 0.500, a move to 0.505 is held back and one to 0.510 is
    // sent; 0.995 to 1.0 is sent because it ends at full deflection.
    if (std::abs(v - now) >= kAxisStep || v == 0.0f || std::abs(v) == 1.0f)
      input.queue({InputEvent::Kind::axis, bindings_.axes[i].name, v});
  }
  // The same pass without touch sticks, reported separately. It differs from the first when a
  // touch stick is pushed further than the keys and the pad.
  for (std::size_t i = 0; i < bindings_.axes.size(); ++i) {
    const float v = axis_value(i, false);
    const float now = input.device_axis(bindings_.axes[i].name);
    if (v == now) continue;
    if (std::abs(v - now) >= kAxisStep || v == 0.0f || std::abs(v) == 1.0f)
      input.queue({InputEvent::Kind::device_axis, bindings_.axes[i].name, v});
  }
}

void InputDevices::focus_lost() {
  // Releasing first puts the key and button ups in the queue ahead of the notice.
  release_all();
  notice(std::string(kFocusLostButton));
}

void InputDevices::release_all() {
  // Going through key_changed queues an up event for each held key as well as clearing it.
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    if (keys_[k]) key_changed(static_cast<Key>(k), false);
  }
  for (auto& p : pads_) {
    // Has to precede clearing the axes: it reads the trigger values to decide which trigger ups to
    // send.
    release_pad_buttons(p);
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
  if (cursor_switch_) cursor_switch_(!wanted);
}

// Masks buttons that the mode switch itself would press. If a menu button borrows from a button
// whose key is already held, it was not sent but now reads as held, so it stays silent until that
// key is let go. The lending button was already sent, so it is not masked and its release goes out
// as usual.
void InputDevices::set_menus_wanted(bool wanted) {
  if (wanted == menus_wanted_) return;
  menus_wanted_ = wanted;
  for (std::size_t i = 0; i < bindings_.buttons.size(); ++i)
    button_masked_[i] = button_sent_[i] == 0 && button_value(i) ? 1 : 0;
}

// Moving the mouse does not change the device in use; pressing a button does.
void InputDevices::mouse_moved(std::optional<Vec2> at) {
  if (at) pointer_at_ = at;
}

void InputDevices::mouse_button_changed(bool down, std::optional<Vec2> at) {
  mouse_pressed_ = down;
  if (down) {
    // A click aims where it lands, even without a move before it.
    if (at) pointer_at_ = at;
    device_used(InputDevice::keyboard);
  }
  refresh_buttons();
}

// Returns false for an id that is already connected. A pad that finds both player slots taken is
// still stored and tracked, so its state is current if it later inherits a slot.
bool InputDevices::connect_pad(PadId id, std::string_view name) {
  if (pad_of(id) != nullptr) return false;
  Pad pad;
  pad.id = id;
  for (int slot : {1, 2}) {
    if (pad_for_player(slot) == nullptr) {
      pad.player = slot;
      break;
    }
  }
  pads_.push_back(pad);
  if (!name.empty()) {
    log_info("input: game controller connected: " + std::string(name) +
             (pad.player > 0 ? " (player " + std::to_string(pad.player) + ")" : " (waiting)"));
  }
  return true;
}

void InputDevices::disconnect_pad(PadId id) {
  const auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
  if (it == pads_.end()) return;
  const int slot = it->player;
  // Done while the pad still has its slot, since pad_event stamps the player on the event and
  // drops pads without one.
  release_pad_buttons(*it);
  pads_.erase(it);
  // The first waiting pad in the list takes over before the refresh, so the player's buttons go
  // straight to that pad's state.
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

// Bound buttons held by a pad go up through the refresh, but no pad button events or removal
// notices are queued.
void InputDevices::forget_pads() {
  pads_.clear();
  refresh_buttons();
}

// Returns 1 or 2 for a playing pad, 0 for a waiting one and -1 for an unknown id.
int InputDevices::pad_player(PadId id) const {
  for (const auto& p : pads_) {
    if (p.id == id) return p.player;
  }
  return -1;
}

InputDevices::Pad* InputDevices::pad_of(PadId id) {
  for (auto& p : pads_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const InputDevices::Pad* InputDevices::pad_for_player(int player) const {
  for (const auto& p : pads_) {
    if (p.player == player) return &p;
  }
  return nullptr;
}

void InputDevices::key_changed(Key key, bool down) {
  const auto k = static_cast<std::size_t>(key);
  // The range test must come first, as it guards the index. A repeated down for a held key stops
  // here, so it neither queues an event nor renews the press time.
  if (k >= kKeyCount || keys_[k] == down) return;
  const std::string_view name = key_name(key);
  if (name.empty()) return;  // no binding can name it
  keys_[k] = down;
  if (down) {
    // A running count rather than a clock: two presses never share a number, which lets two_way
    // tell which came last.
    key_pressed_at_[k] = ++press_count_;
    device_used(InputDevice::keyboard);
  }
  pending_.push_back({InputEvent::Kind::key, std::string(name), down ? 1.0f : 0.0f});
  refresh_buttons();
}

void InputDevices::pad_button_changed(PadId id, int button, bool down) {
  Pad* p = pad_of(id);
  // Trigger codes are refused here; pad_axis_moved derives those presses from the axis.
  if (p == nullptr || button < 0 || button >= kPadReportedButtons) return;
  Pad& pad = *p;
  const auto b = static_cast<std::size_t>(button);
  if (pad.buttons[b] == down) return;
  pad.buttons[b] = down;
  if (down) {
    pad.pressed_at[b] = ++press_count_;
    device_used(InputDevice::pad);
  }
  pad_event(pad, button, down);
  refresh_buttons();
}

// Queues the ups and clears the button flags but leaves the axes alone, so the caller must zero
// them or drop the pad.
void InputDevices::release_pad_buttons(Pad& pad) {
  for (std::size_t b = 0; b < pad.buttons.size(); ++b)
    if (pad.buttons[b]) pad_event(pad, static_cast<int>(b), false);
  for (const int t : {kPadLeftTriggerButton, kPadRightTriggerButton}) {
    const auto axis = t == kPadLeftTriggerButton ? GamepadAxis::left_trigger : GamepadAxis::right_trigger;
    if (pad.axes[static_cast<std::size_t>(axis)] >= kTriggerButtonAt) pad_event(pad, t, false);
  }
  pad.buttons.fill(false);
}

void InputDevices::pad_event(const Pad& pad, int button, bool down) {
  if (pad.player < 1) return;
  for (const PadButtonName& n : all_pad_button_names()) {
    if (static_cast<int>(n.button) != button) continue;
    InputEvent e{InputEvent::Kind::pad_button, std::string(n.name), down ? 1.0f : 0.0f};
    e.pad = pad.player;
    pending_.push_back(std::move(e));
    return;
  }
}

void InputDevices::pad_axis_moved(PadId id, GamepadAxis axis, float value) {
  Pad* p = pad_of(id);
  const auto a = static_cast<std::size_t>(axis);
  if (p == nullptr || axis == GamepadAxis::invalid || a >= kPadAxisCount) return;
  Pad& pad = *p;
  value = std::clamp(value, -1.0f, 1.0f);
  const float before = pad.axes[a];
  pad.axes[a] = value;
  const bool trigger = axis == GamepadAxis::left_trigger || axis == GamepadAxis::right_trigger;
  const int as_button = axis == GamepadAxis::left_trigger ? kPadLeftTriggerButton : kPadRightTriggerButton;
  // Only a crossing counts: 0.4 to 0.6 sends a down, 0.6 to 0.7 sends nothing, and 0.6 to 0.4
  // sends an up.
  if (trigger && before < kTriggerButtonAt && value >= kTriggerButtonAt) {
    pad.pressed_at[static_cast<std::size_t>(as_button)] = ++press_count_;
    pad_event(pad, as_button, true);
  }
  if (trigger && before >= kTriggerButtonAt && value < kTriggerButtonAt) pad_event(pad, as_button, false);
  // A drifting stick resting inside the dead zone is not the player using the pad.
  if (pad_axis(pad, axis) != 0.0f) device_used(InputDevice::pad);
  // Sticks do not feed named buttons; update() picks up their movement as axes.
  if (trigger) refresh_buttons();
}

void InputDevices::finger(Finger phase, std::int64_t touch, std::int64_t finger, std::optional<Vec2> at) {
  const bool aiming = aiming_.active && aiming_.device == touch && aiming_.id == finger;
  if (phase == Finger::down) {
    touch_.set_visible(true);
    using_device(InputDevice::touch);
    const std::optional<ScreenRect>& area = touch_.layout().aim;
    // Touch controls get the first claim on a finger. One they do not take may aim, if the pointer
    // is wanted, no other finger is aiming and it lands in the aim area; after that it may leave
    // the area and still aim.
    const bool took_control = at && touch_.finger_down(touch, finger, *at);
    if (at && !took_control && pointer_wanted_ && !aiming_.active && area && area->contains(*at)) {
      aiming_ = {true, touch, finger};
      pointer_at_ = at;
    }
  } else if (phase == Finger::move) {
    if (aiming && at) pointer_at_ = at;
    if (at) touch_.finger_move(touch, finger, *at);  // in the bars: stays where it was
  } else {
    if (aiming) aiming_.active = false;
    touch_.finger_up(touch, finger);
  }
  refresh_buttons();
}

// Hides the touch controls, which is why finger() calls using_device directly.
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

// Modifiers the chord does not ask for are ignored, so a plain Q binding is also held during
// Ctrl+Q.
bool InputDevices::chord_held(const KeyChord& c) const {
  const auto held = [&](Key k) { return keys_[static_cast<std::size_t>(k)]; };
  return held(c.key) && (!c.ctrl || held(Key::left_control) || held(Key::right_control)) &&
         (!c.shift || held(Key::left_shift) || held(Key::right_shift)) &&
         (!c.alt || held(Key::left_alt) || held(Key::right_alt));
}

bool InputDevices::pad_button_held(const Pad& pad, int button) const {
  if (button == kPadLeftTriggerButton) return raw_axis(pad, GamepadAxis::left_trigger) >= kTriggerButtonAt;
  if (button == kPadRightTriggerButton) return raw_axis(pad, GamepadAxis::right_trigger) >= kTriggerButtonAt;
  return pad.buttons[static_cast<std::size_t>(button)];
}

float InputDevices::pad_axis(const Pad& pad, GamepadAxis axis) const {
  const float dz = bindings_.dead_zone;
  if (axis == GamepadAxis::invalid) return 0.0f;
  if (axis == GamepadAxis::left_trigger || axis == GamepadAxis::right_trigger) {
    const float v = raw_axis(pad, axis);
    return v <= dz ? 0.0f : std::min(1.0f, (v - dz) / (1.0f - dz));
  }
  // Sticks drift as a pair, so the dead zone is a circle, rescaled to start from zero at its edge.
  const bool left = axis == GamepadAxis::left_x || axis == GamepadAxis::left_y;
  const float x = raw_axis(pad, left ? GamepadAxis::left_x : GamepadAxis::right_x);
  const float y = raw_axis(pad, left ? GamepadAxis::left_y : GamepadAxis::right_y);
  const float len = std::sqrt(x * x + y * y);
  // The second test prevents a division by zero for a centred stick when the dead zone is 0.
  if (len <= dz || len <= 0.0f) return 0.0f;
  // The cap matters in the corners: at x 1, y 1 the length is about 1.41, and each axis comes out
  // near 0.71.
  const float scale = std::min(1.0f, (len - dz) / (1.0f - dz)) / len;
  const bool vertical = axis == GamepadAxis::left_y || axis == GamepadAxis::right_y;
  return std::clamp(vertical ? -y * scale : x * scale, -1.0f, 1.0f);
}

bool InputDevices::button_value(std::size_t index) const {
  if (sources_held(index)) return true;
  if (!menus_wanted_) return false;
  // Asks sources_held rather than button_value, so borrowing goes one level deep and cannot loop.
  for (const std::size_t source : menu_sources_[index]) {
    if (sources_held(source)) return true;
  }
  return false;
}

bool InputDevices::sources_held(std::size_t index) const {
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
    // The comparison is strict, so on a tie the earlier offer stays: keys, then pad axes, pad
    // buttons and touch.
    if (std::abs(v) > std::abs(best)) best = v;
  };
  {
    bool neg = false;
    bool pos = false;
    std::uint64_t neg_at = 0;
    std::uint64_t pos_at = 0;
    // All pairs are pooled and the newest press of each direction is kept. With A/D and Left/Right
    // bound, holding Left and then pressing D gives 1; pressing A after that gives -1.
    for (const auto& kp : a.keys) {
      const auto n = static_cast<std::size_t>(kp.negative);
      const auto p = static_cast<std::size_t>(kp.positive);
      if (kp.negative != Key::unknown && keys_[n]) {
        neg = true;
        neg_at = std::max(neg_at, key_pressed_at_[n]);
      }
      if (keys_[p]) {
        pos = true;
        pos_at = std::max(pos_at, key_pressed_at_[p]);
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

// Sends one event per change of the combined state: with two keys on one button, letting go of the
// first while the second is down sends nothing.
void InputDevices::refresh_buttons() {
  for (std::size_t i = 0; i < bindings_.buttons.size(); ++i) {
    const bool held = button_value(i);
    // A masked button is skipped while held. Once released it loses the mask without an event,
    // since no press was sent, and its next press counts.
    if (button_masked_[i] != 0) {
      if (held) continue;
      button_masked_[i] = 0;
    }
    if (held == (button_sent_[i] != 0)) continue;
    button_sent_[i] = held ? 1 : 0;
    pending_.push_back({InputEvent::Kind::button, bindings_.buttons[i].name, held ? 1.0f : 0.0f});
  }
}

}  // namespace torvund
