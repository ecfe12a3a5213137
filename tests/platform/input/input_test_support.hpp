#pragma once

#include <SDL2/SDL_events.h>
#include <nlohmann/json.hpp>

#include "platform/backend/sdl_input.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/input/input_state.hpp"

namespace torvund::testing {

// Small bindings the device tests drive: a button on every kind of source, a player-2 twin,
// a deliberate chord, trigger as button and axis, and a touch stick and button whose hit
// areas reach 0.05 beyond their art.
inline constexpr const char* kDeviceBindings = R"({
  "dead_zone": 0.2,
  "buttons": {
    "Jump":     {"keys": ["Z", "Space"], "pad": ["A"], "touch": ["jump"]},
    "Jump2":    {"pad": ["A"]},
    "Quit":     {"keys": ["Ctrl+Q"], "deliberate": true},
    "Throttle": {"pad": ["RightTrigger"]}
  },
  "axes": {
    "Move":  {"keys": [["LeftArrow", "RightArrow"], ["A", "D"]], "pad": ["LeftX", ["DpadLeft", "DpadRight"]],
              "touch": ["stick.x"]},
    "Climb": {"keys": [["DownArrow", "UpArrow"]], "pad": ["LeftY"], "touch": ["stick.y"]},
    "Move2": {"pad": ["LeftX"]},
    "Gas":   {"keys": ["F"], "pad": ["RightTrigger"]}
  },
  "touch": {
    "hit_margin": 0.05,
    "sticks": [{"name": "stick", "rect": [0.0, 0.5, 0.4, 0.4], "dead_zone": 0.1}],
    "buttons": [{"name": "jump", "label": "A", "rect": [0.8, 0.8, 0.1, 0.1]}]
  }
})";

inline SDL_Event key_event(SDL_Scancode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

inline SDL_Event pad_button_event(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// `value` in -1..1 as SDL reports it (Y down positive).
inline SDL_Event pad_axis_event(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value * 32767.0f);
  return e;
}

inline SDL_Event pad_device_event(Uint32 type, Sint32 which) {
  SDL_Event e{};
  e.type = type;
  e.cdevice.which = which;
  return e;
}

inline SDL_Event finger_event(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Devices feeding an input state the way the windowed loop does: SDL's events, update, frame.
struct DeviceRig {
  InputState input;
  InputDevices devices;
  SdlInput sdl{devices};

  explicit DeviceRig(const char* bindings = kDeviceBindings)
      : devices(Bindings::parse(nlohmann::json::parse(bindings), "test bindings")) {}
  DeviceRig& send(const SDL_Event& e) {
    sdl.handle(e);
    return *this;
  }
  void frame() {
    devices.update(input);
    input.begin_frame();
  }
};

}  // namespace torvund::testing
