#include "platform/input/key_names.hpp"

#include <array>

namespace torvund {
namespace {

// Names are part of the content format and of recordings: never rename one.
constexpr std::array kKeys = {
    KeyName{SDL_SCANCODE_A, "A"},
    KeyName{SDL_SCANCODE_B, "B"},
    KeyName{SDL_SCANCODE_C, "C"},
    KeyName{SDL_SCANCODE_D, "D"},
    KeyName{SDL_SCANCODE_E, "E"},
    KeyName{SDL_SCANCODE_F, "F"},
    KeyName{SDL_SCANCODE_G, "G"},
    KeyName{SDL_SCANCODE_H, "H"},
    KeyName{SDL_SCANCODE_I, "I"},
    KeyName{SDL_SCANCODE_J, "J"},
    KeyName{SDL_SCANCODE_K, "K"},
    KeyName{SDL_SCANCODE_L, "L"},
    KeyName{SDL_SCANCODE_M, "M"},
    KeyName{SDL_SCANCODE_N, "N"},
    KeyName{SDL_SCANCODE_O, "O"},
    KeyName{SDL_SCANCODE_P, "P"},
    KeyName{SDL_SCANCODE_Q, "Q"},
    KeyName{SDL_SCANCODE_R, "R"},
    KeyName{SDL_SCANCODE_S, "S"},
    KeyName{SDL_SCANCODE_T, "T"},
    KeyName{SDL_SCANCODE_U, "U"},
    KeyName{SDL_SCANCODE_V, "V"},
    KeyName{SDL_SCANCODE_W, "W"},
    KeyName{SDL_SCANCODE_X, "X"},
    KeyName{SDL_SCANCODE_Y, "Y"},
    KeyName{SDL_SCANCODE_Z, "Z"},
    KeyName{SDL_SCANCODE_0, "Digit0"},
    KeyName{SDL_SCANCODE_1, "Digit1"},
    KeyName{SDL_SCANCODE_2, "Digit2"},
    KeyName{SDL_SCANCODE_3, "Digit3"},
    KeyName{SDL_SCANCODE_4, "Digit4"},
    KeyName{SDL_SCANCODE_5, "Digit5"},
    KeyName{SDL_SCANCODE_6, "Digit6"},
    KeyName{SDL_SCANCODE_7, "Digit7"},
    KeyName{SDL_SCANCODE_8, "Digit8"},
    KeyName{SDL_SCANCODE_9, "Digit9"},
    KeyName{SDL_SCANCODE_F1, "F1"},
    KeyName{SDL_SCANCODE_F2, "F2"},
    KeyName{SDL_SCANCODE_F3, "F3"},
    KeyName{SDL_SCANCODE_F4, "F4"},
    KeyName{SDL_SCANCODE_F5, "F5"},
    KeyName{SDL_SCANCODE_F6, "F6"},
    KeyName{SDL_SCANCODE_F7, "F7"},
    KeyName{SDL_SCANCODE_F8, "F8"},
    KeyName{SDL_SCANCODE_F9, "F9"},
    KeyName{SDL_SCANCODE_F10, "F10"},
    KeyName{SDL_SCANCODE_F11, "F11"},
    KeyName{SDL_SCANCODE_F12, "F12"},
    KeyName{SDL_SCANCODE_ESCAPE, "Escape"},
    KeyName{SDL_SCANCODE_RETURN, "Return"},
    KeyName{SDL_SCANCODE_TAB, "Tab"},
    KeyName{SDL_SCANCODE_BACKSPACE, "Backspace"},
    KeyName{SDL_SCANCODE_SPACE, "Space"},
    KeyName{SDL_SCANCODE_CAPSLOCK, "CapsLock"},
    KeyName{SDL_SCANCODE_LEFT, "LeftArrow"},
    KeyName{SDL_SCANCODE_RIGHT, "RightArrow"},
    KeyName{SDL_SCANCODE_UP, "UpArrow"},
    KeyName{SDL_SCANCODE_DOWN, "DownArrow"},
    KeyName{SDL_SCANCODE_INSERT, "Insert"},
    KeyName{SDL_SCANCODE_DELETE, "Delete"},
    KeyName{SDL_SCANCODE_HOME, "Home"},
    KeyName{SDL_SCANCODE_END, "End"},
    KeyName{SDL_SCANCODE_PAGEUP, "PageUp"},
    KeyName{SDL_SCANCODE_PAGEDOWN, "PageDown"},
    KeyName{SDL_SCANCODE_LSHIFT, "LeftShift"},
    KeyName{SDL_SCANCODE_RSHIFT, "RightShift"},
    KeyName{SDL_SCANCODE_LCTRL, "LeftControl"},
    KeyName{SDL_SCANCODE_RCTRL, "RightControl"},
    KeyName{SDL_SCANCODE_LALT, "LeftAlt"},
    KeyName{SDL_SCANCODE_RALT, "RightAlt"},
    KeyName{SDL_SCANCODE_LGUI, "LeftSuper"},
    KeyName{SDL_SCANCODE_RGUI, "RightSuper"},
    KeyName{SDL_SCANCODE_APPLICATION, "Menu"},
    KeyName{SDL_SCANCODE_MINUS, "Minus"},
    KeyName{SDL_SCANCODE_EQUALS, "Equals"},
    KeyName{SDL_SCANCODE_LEFTBRACKET, "LeftBracket"},
    KeyName{SDL_SCANCODE_RIGHTBRACKET, "RightBracket"},
    KeyName{SDL_SCANCODE_BACKSLASH, "Backslash"},
    KeyName{SDL_SCANCODE_SEMICOLON, "Semicolon"},
    KeyName{SDL_SCANCODE_APOSTROPHE, "Quote"},
    KeyName{SDL_SCANCODE_GRAVE, "BackQuote"},
    KeyName{SDL_SCANCODE_COMMA, "Comma"},
    KeyName{SDL_SCANCODE_PERIOD, "Period"},
    KeyName{SDL_SCANCODE_SLASH, "Slash"},
    KeyName{SDL_SCANCODE_KP_0, "Keypad0"},
    KeyName{SDL_SCANCODE_KP_1, "Keypad1"},
    KeyName{SDL_SCANCODE_KP_2, "Keypad2"},
    KeyName{SDL_SCANCODE_KP_3, "Keypad3"},
    KeyName{SDL_SCANCODE_KP_4, "Keypad4"},
    KeyName{SDL_SCANCODE_KP_5, "Keypad5"},
    KeyName{SDL_SCANCODE_KP_6, "Keypad6"},
    KeyName{SDL_SCANCODE_KP_7, "Keypad7"},
    KeyName{SDL_SCANCODE_KP_8, "Keypad8"},
    KeyName{SDL_SCANCODE_KP_9, "Keypad9"},
    KeyName{SDL_SCANCODE_KP_PERIOD, "KeypadPeriod"},
    KeyName{SDL_SCANCODE_KP_DIVIDE, "KeypadDivide"},
    KeyName{SDL_SCANCODE_KP_MULTIPLY, "KeypadMultiply"},
    KeyName{SDL_SCANCODE_KP_MINUS, "KeypadMinus"},
    KeyName{SDL_SCANCODE_KP_PLUS, "KeypadPlus"},
    KeyName{SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
    KeyName{SDL_SCANCODE_KP_EQUALS, "KeypadEquals"},
    KeyName{SDL_SCANCODE_PRINTSCREEN, "PrintScreen"},
    KeyName{SDL_SCANCODE_SCROLLLOCK, "ScrollLock"},
    KeyName{SDL_SCANCODE_PAUSE, "Pause"},
    KeyName{SDL_SCANCODE_NUMLOCKCLEAR, "NumLock"},
};

}  // namespace

std::span<const KeyName> all_key_names() { return kKeys; }

std::string_view key_name(SDL_Scancode scancode) {
  for (const auto& k : kKeys) {
    if (k.scancode == scancode) return k.name;
  }
  return {};
}

std::optional<SDL_Scancode> key_named(std::string_view name) {
  for (const auto& k : kKeys) {
    if (k.name == name) return k.scancode;
  }
  return std::nullopt;
}

}  // namespace torvund
