#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/input/bindings.hpp"

namespace torvund {

// What a player rebinds: the keys of the keyboard, or the buttons of one pad.
enum class BindDevice { keyboard, pad };

// One named input an action drives: a button (direction 0), or the negative (-1) or
// positive (+1) direction of an axis.
struct BindSlot {
  std::string_view input;
  int direction = 0;
};

// One action a player can rebind, as the named inputs it drives on one device (an action may
// drive several: jump is "XboxA" and "Jump"). Every slot of an action takes the same keys or
// buttons. An empty action cannot be rebound on that device.
using BindAction = std::span<const BindSlot>;

// The keys (scancodes) or pad buttons an action has now, as its first slot has them: a
// button's plain keys or pad buttons, an axis direction's keys or d-pad buttons of each pair.
std::vector<int> controls_of(const Bindings& bindings, BindAction action, BindDevice device);
// Gives every slot of the action exactly these controls (an axis keeps its sticks; its pairs
// are rebuilt from these and the other direction's controls).
void set_controls(Bindings& bindings, BindAction action, BindDevice device, const std::vector<int>& controls);

// Binds `control` (a scancode, or a pad button) to actions[chosen] alone. An action of the
// same device that had it swaps: it gets the chosen action's first control in its place.
// Returns the index of that action, or -1 when no other action had the control.
int rebind(Bindings& bindings, std::span<const BindAction> actions, std::size_t chosen, BindDevice device, int control);

}  // namespace torvund
