/*
 * Translates between key codes and their fixed text names by searching one constant table in
 * either direction. Each key and each name occurs once in the table, so a name found for a key
 * leads back to that same key. Nothing here changes at run time, so the lookups share no mutable
 * state and need no setup call.
 */
#include "platform/input/key_names.hpp"

#include <array>

namespace torvund {
namespace {

// Names are part of the content format and of recordings: never rename one.
constexpr std::array kKeys = {
    KeyName{Key::a, "A"},
    KeyName{Key::b, "B"},
    KeyName{Key::c, "C"},
    KeyName{Key::d, "D"},
    KeyName{Key::e, "E"},
    KeyName{Key::f, "F"},
    KeyName{Key::g, "G"},
    KeyName{Key::h, "H"},
    KeyName{Key::i, "I"},
    KeyName{Key::j, "J"},
    KeyName{Key::k, "K"},
    KeyName{Key::l, "L"},
    KeyName{Key::m, "M"},
    KeyName{Key::n, "N"},
    KeyName{Key::o, "O"},
    KeyName{Key::p, "P"},
    KeyName{Key::q, "Q"},
    KeyName{Key::r, "R"},
    KeyName{Key::s, "S"},
    KeyName{Key::t, "T"},
    KeyName{Key::u, "U"},
    KeyName{Key::v, "V"},
    KeyName{Key::w, "W"},
    KeyName{Key::x, "X"},
    KeyName{Key::y, "Y"},
    KeyName{Key::z, "Z"},
    KeyName{Key::digit0, "Digit0"},
    KeyName{Key::digit1, "Digit1"},
    KeyName{Key::digit2, "Digit2"},
    KeyName{Key::digit3, "Digit3"},
    KeyName{Key::digit4, "Digit4"},
    KeyName{Key::digit5, "Digit5"},
    KeyName{Key::digit6, "Digit6"},
    KeyName{Key::digit7, "Digit7"},
    KeyName{Key::digit8, "Digit8"},
    KeyName{Key::digit9, "Digit9"},
    KeyName{Key::f1, "F1"},
    KeyName{Key::f2, "F2"},
    KeyName{Key::f3, "F3"},
    KeyName{Key::f4, "F4"},
    KeyName{Key::f5, "F5"},
    KeyName{Key::f6, "F6"},
    KeyName{Key::f7, "F7"},
    KeyName{Key::f8, "F8"},
    KeyName{Key::f9, "F9"},
    KeyName{Key::f10, "F10"},
    KeyName{Key::f11, "F11"},
    KeyName{Key::f12, "F12"},
    KeyName{Key::escape, "Escape"},
    KeyName{Key::return_key, "Return"},
    KeyName{Key::tab, "Tab"},
    KeyName{Key::backspace, "Backspace"},
    KeyName{Key::space, "Space"},
    KeyName{Key::caps_lock, "CapsLock"},
    KeyName{Key::left_arrow, "LeftArrow"},
    KeyName{Key::right_arrow, "RightArrow"},
    KeyName{Key::up_arrow, "UpArrow"},
    KeyName{Key::down_arrow, "DownArrow"},
    KeyName{Key::insert, "Insert"},
    KeyName{Key::delete_key, "Delete"},
    KeyName{Key::home, "Home"},
    KeyName{Key::end_key, "End"},
    KeyName{Key::page_up, "PageUp"},
    KeyName{Key::page_down, "PageDown"},
    KeyName{Key::left_shift, "LeftShift"},
    KeyName{Key::right_shift, "RightShift"},
    KeyName{Key::left_control, "LeftControl"},
    KeyName{Key::right_control, "RightControl"},
    KeyName{Key::left_alt, "LeftAlt"},
    KeyName{Key::right_alt, "RightAlt"},
    KeyName{Key::left_super, "LeftSuper"},
    KeyName{Key::right_super, "RightSuper"},
    KeyName{Key::menu, "Menu"},
    KeyName{Key::minus, "Minus"},
    KeyName{Key::equals, "Equals"},
    KeyName{Key::left_bracket, "LeftBracket"},
    KeyName{Key::right_bracket, "RightBracket"},
    KeyName{Key::backslash, "Backslash"},
    KeyName{Key::semicolon, "Semicolon"},
    KeyName{Key::quote, "Quote"},
    KeyName{Key::back_quote, "BackQuote"},
    KeyName{Key::comma, "Comma"},
    KeyName{Key::period, "Period"},
    KeyName{Key::slash, "Slash"},
    KeyName{Key::keypad0, "Keypad0"},
    KeyName{Key::keypad1, "Keypad1"},
    KeyName{Key::keypad2, "Keypad2"},
    KeyName{Key::keypad3, "Keypad3"},
    KeyName{Key::keypad4, "Keypad4"},
    KeyName{Key::keypad5, "Keypad5"},
    KeyName{Key::keypad6, "Keypad6"},
    KeyName{Key::keypad7, "Keypad7"},
    KeyName{Key::keypad8, "Keypad8"},
    KeyName{Key::keypad9, "Keypad9"},
    KeyName{Key::keypad_period, "KeypadPeriod"},
    KeyName{Key::keypad_divide, "KeypadDivide"},
    KeyName{Key::keypad_multiply, "KeypadMultiply"},
    KeyName{Key::keypad_minus, "KeypadMinus"},
    KeyName{Key::keypad_plus, "KeypadPlus"},
    KeyName{Key::keypad_enter, "KeypadEnter"},
    KeyName{Key::keypad_equals, "KeypadEquals"},
    KeyName{Key::print_screen, "PrintScreen"},
    KeyName{Key::scroll_lock, "ScrollLock"},
    KeyName{Key::pause, "Pause"},
    KeyName{Key::num_lock, "NumLock"},
};

}  // namespace

// The span points at the constant table itself, so it stays valid for the whole run and lists the
// keys in table order. Adding a key to the table is enough to make it appear here and in both
// lookups.
std::span<const KeyName> all_key_names() { return kKeys; }

// Scans the table from the start and returns a view of a string literal, which the caller may keep
// without copying. Key::left_shift gives "LeftShift".
std::string_view key_name(Key key) {
  for (const auto& k : kKeys) {
    if (k.key == key) return k.name;
  }
  // A key missing from the table yields an empty view, not an error, so a caller that builds text
  // from the result has to expect an empty part.
  return {};
}

// The reverse search compares whole names including case: "Escape" finds its key, "escape" does
// not. Main and keypad keys have separate names, so "Digit1" and "Keypad1" give different keys, as
// do "Return" and "KeypadEnter".
std::optional<Key> key_named(std::string_view name) {
  for (const auto& k : kKeys) {
    if (k.name == name) return k.key;
  }
  // No table entry has an empty name, so an empty string ends up here too, as does any
  // misspelling. Callers must test the result before using it.
  return std::nullopt;
}

}  // namespace torvund
