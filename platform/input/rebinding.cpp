/*
 * Reads and rewrites the keys or pad buttons behind the actions a player can rebind, working
 * directly on the Bindings the caller passes in. Controls travel as plain ints, so the same swap
 * logic serves both devices. rebind reads each action's list through controls_of and puts changed
 * lists back through set_controls, which writes slot by slot. No state is kept between calls, and
 * a slot whose input the bindings don't have is skipped.
 */
#include "platform/input/rebinding.hpp"

#include <algorithm>

namespace torvund {
namespace {

ButtonBinding* button_of(Bindings& b, std::string_view name) {
  for (auto& x : b.buttons)
    if (x.name == name) return &x;
  return nullptr;
}

AxisBinding* axis_of(Bindings& b, std::string_view name) {
  for (auto& x : b.axes)
    if (x.name == name) return &x;
  return nullptr;
}

// Duplicates and negative numbers are dropped, and the order of first appearance is kept. An
// unknown input gives an empty list, the same as an input with nothing bound.
std::vector<int> slot_controls(const Bindings& b, const BindSlot& slot, BindDevice device) {
  std::vector<int> out;
  const auto add = [&out](int c) {
    if (c >= 0 && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  };
  if (slot.direction == 0) {
    const ButtonBinding* button = b.button(slot.input);
    if (button == nullptr) return out;
    if (device == BindDevice::pad) {
      for (const int p : button->pad) add(p);
    } else {
      // Chords with a modifier are left out, so rebind never sees them as a conflict.
      for (const KeyChord& k : button->keys)
        if (!k.has_modifier()) add(static_cast<int>(k.key));
    }
    return out;
  }
  const AxisBinding* axis = b.axis(slot.input);
  if (axis == nullptr) return out;
  if (device == BindDevice::pad) {
    for (const auto& p : axis->pad_buttons) add(slot.direction < 0 ? p.negative : p.positive);
  } else {
    for (const auto& k : axis->keys) {
      const Key key = slot.direction < 0 ? k.negative : k.positive;
      if (key != Key::unknown) add(static_cast<int>(key));
    }
  }
  return out;
}

// The i-th of a list, its last one past its end (two directions with lists of different
// lengths still pair up).
int at_or_last(const std::vector<int>& v, std::size_t i) { return v.empty() ? -1 : v[std::min(i, v.size() - 1)]; }

void set_slot(Bindings& b, const BindSlot& slot, BindDevice device, const std::vector<int>& controls) {
  if (slot.direction == 0) {
    ButtonBinding* button = button_of(b, slot.input);
    if (button == nullptr) return;
    if (device == BindDevice::pad) {
      button->pad = controls;
    } else {
      button->keys.clear();
      for (const int c : controls) button->keys.push_back(KeyChord{static_cast<Key>(c)});
    }
    return;
  }
  AxisBinding* axis = axis_of(b, slot.input);
  if (axis == nullptr) return;
  // Read before the pairs are cleared, since the other direction lives in the same pairs. With
  // negative {4} and positive {7, 9} the pairs become (4,7) and (4,9); reading them back drops the
  // repeated 4.
  std::vector<int> other = slot_controls(b, BindSlot{slot.input, -slot.direction}, device);
  const std::vector<int>& negative = slot.direction < 0 ? controls : other;
  const std::vector<int>& positive = slot.direction < 0 ? other : controls;
  const std::size_t n = std::max(negative.size(), positive.size());
  if (device == BindDevice::pad) {
    axis->pad_buttons.clear();
    // A d-pad pair needs both of its buttons.
    if (negative.empty() || positive.empty()) return;
    for (std::size_t i = 0; i < n; ++i) axis->pad_buttons.push_back({at_or_last(negative, i), at_or_last(positive, i)});
  } else {
    axis->keys.clear();
    // Unlike a d-pad pair, a key pair may have one empty side: it gets Key::unknown, so the
    // direction that still has keys goes on working.
    for (std::size_t i = 0; i < n; ++i) {
      const int neg = at_or_last(negative, i);
      const int pos = at_or_last(positive, i);
      axis->keys.push_back(
          {neg < 0 ? Key::unknown : static_cast<Key>(neg), pos < 0 ? Key::unknown : static_cast<Key>(pos)});
    }
  }
}

}  // namespace

std::vector<int> controls_of(const Bindings& bindings, BindAction action, BindDevice device) {
  return action.empty() ? std::vector<int>{} : slot_controls(bindings, action.front(), device);
}

void set_controls(Bindings& bindings, BindAction action, BindDevice device, const std::vector<int>& controls) {
  for (const BindSlot& slot : action) set_slot(bindings, slot, device, controls);
}

int rebind(Bindings& bindings, std::span<const BindAction> actions, std::size_t chosen, BindDevice device,
           int control) {
  if (chosen >= actions.size() || actions[chosen].empty()) return -1;
  // Taken before the loop writes anything, as its first control is what the other actions receive.
  const std::vector<int> old = controls_of(bindings, actions[chosen], device);
  int swapped = -1;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (i == chosen || actions[i].empty()) continue;
    std::vector<int> theirs = controls_of(bindings, actions[i], device);
    const auto it = std::find(theirs.begin(), theirs.end(), control);
    if (it == theirs.end()) continue;
    // If the chosen action has {4} and another has {7, 9}, binding 7 leaves them with {7} and {4,
    // 9}. Had the other been {7, 4}, it would just lose the 7, so that 4 isn't listed twice.
    const bool give_old = !old.empty() && std::find(theirs.begin(), theirs.end(), old.front()) == theirs.end();
    if (give_old)
      *it = old.front();
    else
      theirs.erase(it);
    set_controls(bindings, actions[i], device, theirs);
    // Every action that had the control is changed, but the first one's index is returned.
    if (swapped < 0) swapped = static_cast<int>(i);
  }
  set_controls(bindings, actions[chosen], device, {control});
  return swapped;
}

}  // namespace torvund
