/*
 * Reads the JSON that ties named buttons and axes to keys, pad inputs and touch controls, and
 * rejects bad input with an error naming the file and the place in it. Text goes through
 * read_input_json into a JSON tree, check_top vets its outline, and the *_of helpers turn each
 * entry into a binding. Rules that span entries are checked last, by validate, once the whole set
 * is built. A player's file takes the same path but is laid over a copy of the game's bindings,
 * and load returns the game's own set if that file is faulty.
 */
#include "platform/input/bindings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/content/content_error.hpp"
#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/input/key_names.hpp"

namespace torvund {
namespace fs = std::filesystem;
namespace {

using Json = nlohmann::json;

// Builds messages such as "bindings.json: buttons > 'Jump' > keys[0]: unknown key ...". It always
// throws, and the helpers below rely on that: they go on to use a value straight after the check
// without an else branch.
[[noreturn]] void fail(const std::string& source, const std::string& where, const std::string& what) {
  throw ContentError(source + ": " + where + ": " + what);
}

// Accepts 1 to 64 ASCII letters, digits or underscores. The ranges are spelled out so that the
// result does not depend on the locale. Having no dot in a name also lets touch_axis_of split
// "move.x" without ambiguity.
bool is_plain_name(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (const char c : s) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// A value shown in a message: short, one line.
std::string shown(const Json& v) {
  std::string s = v.dump();
  // 37 characters plus the three dots keep the result at 40.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// Fails on a key outside the allowed list, so a misspelt setting is reported instead of silently
// having no effect. The caller must have checked that obj is an object.
void only_keys(const Json& obj, std::initializer_list<std::string_view> allowed, const std::string& source,
               const std::string& where) {
  for (const auto& [key, v] : obj.items()) {
    bool known = false;
    for (const auto a : allowed) known = known || key == a;
    if (!known) fail(source, where, "unknown key '" + shown_name(key) + "'");
  }
}

// The caller checks that the key is present first: at() would otherwise throw the JSON library's
// own exception, which load does not catch. The result refers into obj, so it lives no longer than
// that tree.
const Json& list_at(const Json& obj, const char* key, const std::string& source, const std::string& where) {
  const Json& v = obj.at(key);
  if (!v.is_array()) fail(source, where + " > " + key, "expected a list, got " + shown(v));
  return v;
}

std::string item(const std::string& where, const char* key, std::size_t i) {
  return where + " > " + key + "[" + std::to_string(i) + "]";
}

Key key_of(const Json& v, const std::string& source, const std::string& where) {
  if (!v.is_string()) fail(source, where, "expected a key name, got " + shown(v));
  const auto key = key_named(v.get<std::string>());
  if (!key) fail(source, where, "unknown key " + shown(v) + " (key names: docs/input-bindings.md)");
  return *key;
}

// Reads any modifiers up to the last '+', then takes the rest as the key. For "Ctrl+Shift+Q" the
// plus signs are at 4 and 10, so the modifiers are "Ctrl" and "Shift" and the key text starts at
// 11. Modifiers may come in any order, but each at most once, and their spelling is
// case-sensitive.
KeyChord chord_of(const Json& v, const std::string& source, const std::string& where) {
  if (!v.is_string()) fail(source, where, "expected a key name such as \"Z\" or \"Ctrl+Q\", got " + shown(v));
  const std::string text = v.get<std::string>();
  KeyChord chord;
  std::size_t start = 0;
  for (std::size_t plus = text.find('+'); plus != std::string::npos; plus = text.find('+', start)) {
    const std::string mod = text.substr(start, plus - start);
    bool* flag = mod == "Ctrl" ? &chord.ctrl : mod == "Shift" ? &chord.shift : mod == "Alt" ? &chord.alt : nullptr;
    if (flag == nullptr) fail(source, where, "unknown modifier '" + mod + "' in " + shown(v) + " (Ctrl, Shift, Alt)");
    if (*flag) fail(source, where, "modifier '" + mod + "' twice in " + shown(v));
    *flag = true;
    start = plus + 1;
  }
  // Wrapped as JSON again so that key_of can do the lookup and report errors. With a trailing '+',
  // as in "Ctrl+", the text handed over is empty.
  chord.key = key_of(Json(text.substr(start)), source, where);
  return chord;
}

int pad_button_of(const Json& v, const std::string& source, const std::string& where) {
  if (!v.is_string()) fail(source, where, "expected a pad button name, got " + shown(v));
  const auto b = pad_button_named(v.get<std::string>());
  if (!b) fail(source, where, "unknown pad button " + shown(v));
  return *b;
}

// "move.x" / "-move.y": a touch stick's axis.
AxisBinding::TouchAxis touch_axis_of(const Json& v, const std::string& source, const std::string& where) {
  if (!v.is_string()) fail(source, where, "expected a touch stick axis such as \"move.x\", got " + shown(v));
  std::string s = v.get<std::string>();
  AxisBinding::TouchAxis t;
  // The sign is removed before the split: "-move.y" sets invert, then gives stick "move" and
  // vertical true.
  if (!s.empty() && s[0] == '-') {
    t.invert = true;
    s.erase(0, 1);
  }
  // Splitting at the last dot leaves other dots in the stick part, where is_plain_name refuses
  // them: "a.b.x" fails because "a.b" is not a plain name.
  const auto dot = s.rfind('.');
  const std::string part = dot == std::string::npos ? "" : s.substr(dot + 1);
  if (dot == std::string::npos || (part != "x" && part != "y") || !is_plain_name(s.substr(0, dot)))
    fail(source, where, "expected a touch stick axis such as \"move.x\", got " + shown(v));
  t.stick = s.substr(0, dot);
  t.vertical = part == "y";
  return t;
}

// The default player comes from the last character of the name alone: "Fire2" belongs to player 2,
// and so does "Slot12". An explicit "player" entry in the game's file takes precedence.
int player_for(const std::string& name) { return !name.empty() && name.back() == '2' ? 2 : 1; }

// Builds a binding from one JSON entry, starting from the defaults, so a part the entry leaves out
// keeps its default value. An override may not contain "player" or "deliberate", which therefore
// stay as the game set them. The result alone does not tell a part left out from an empty one;
// overridden looks at the entry again for that.
ButtonBinding button_of(const std::string& name, const Json& e, const std::string& source, const std::string& where,
                        bool from_override) {
  if (!e.is_object()) fail(source, where, "expected an object, got " + shown(e));
  if (from_override)
    only_keys(e, {"keys", "pad", "touch", "pointer"}, source, where);
  else
    only_keys(e, {"keys", "pad", "touch", "pointer", "player", "deliberate"}, source, where);
  ButtonBinding b;
  b.name = name;
  b.player = player_for(name);
  if (e.contains("player")) {
    const Json& p = e["player"];
    if (!p.is_number_integer() || (p.get<int>() != 1 && p.get<int>() != 2))
      fail(source, where + " > player", "expected 1 or 2, got " + shown(p));
    b.player = p.get<int>();
  }
  if (e.contains("deliberate")) {
    if (!e["deliberate"].is_boolean()) fail(source, where + " > deliberate", "expected true or false");
    b.deliberate = e["deliberate"].get<bool>();
  }
  if (e.contains("pointer")) {
    if (!e["pointer"].is_boolean()) fail(source, where + " > pointer", "expected true or false");
    b.pointer = e["pointer"].get<bool>();
  }
  if (e.contains("keys")) {
    const Json& l = list_at(e, "keys", source, where);
    for (std::size_t i = 0; i < l.size(); ++i) b.keys.push_back(chord_of(l[i], source, item(where, "keys", i)));
  }
  if (e.contains("pad")) {
    const Json& l = list_at(e, "pad", source, where);
    for (std::size_t i = 0; i < l.size(); ++i) b.pad.push_back(pad_button_of(l[i], source, item(where, "pad", i)));
  }
  if (e.contains("touch")) {
    const Json& l = list_at(e, "touch", source, where);
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (!l[i].is_string() || !is_plain_name(l[i].get<std::string>()))
        fail(source, item(where, "touch", i), "expected a touch button name, got " + shown(l[i]));
      b.touch.push_back(l[i].get<std::string>());
    }
  }
  return b;
}

// Works like button_of, but each "keys" or "pad" item may have one of two shapes, told apart by
// its JSON type. The shapes can be mixed in one list. Any [negative, positive] pair must keep that
// order, since the position alone carries the direction.
AxisBinding axis_of(const std::string& name, const Json& e, const std::string& source, const std::string& where,
                    bool from_override) {
  if (!e.is_object()) fail(source, where, "expected an object, got " + shown(e));
  if (from_override)
    only_keys(e, {"keys", "pad", "touch"}, source, where);
  else
    only_keys(e, {"keys", "pad", "touch", "player"}, source, where);
  AxisBinding a;
  a.name = name;
  a.player = player_for(name);
  if (e.contains("player")) {
    const Json& p = e["player"];
    if (!p.is_number_integer() || (p.get<int>() != 1 && p.get<int>() != 2))
      fail(source, where + " > player", "expected 1 or 2, got " + shown(p));
    a.player = p.get<int>();
  }
  if (e.contains("keys")) {
    const Json& l = list_at(e, "keys", source, where);
    for (std::size_t i = 0; i < l.size(); ++i) {
      const std::string at = item(where, "keys", i);
      if (l[i].is_string()) {
        // A lone key drives the positive direction; Key::unknown fills the negative place to mean
        // that nothing is bound there.
        a.keys.push_back({Key::unknown, key_of(l[i], source, at)});
      } else if (l[i].is_array() && l[i].size() == 2) {
        a.keys.push_back({key_of(l[i][0], source, at), key_of(l[i][1], source, at)});
      } else {
        fail(source, at, "expected a key or a [negative, positive] pair of keys, got " + shown(l[i]));
      }
    }
  }
  if (e.contains("pad")) {
    const Json& l = list_at(e, "pad", source, where);
    for (std::size_t i = 0; i < l.size(); ++i) {
      const std::string at = item(where, "pad", i);
      // A string names an analogue axis, with a leading '-' to flip it, and a two-item list names
      // a pair of buttons. They go to separate lists, so the order between the two kinds is not
      // kept.
      if (l[i].is_string()) {
        std::string s = l[i].get<std::string>();
        AxisBinding::PadAxis p;
        if (!s.empty() && s[0] == '-') {
          p.invert = true;
          s.erase(0, 1);
        }
        const auto axis = pad_axis_named(s);
        if (!axis) fail(source, at, "unknown pad axis " + shown(l[i]));
        p.axis = *axis;
        a.pad_axes.push_back(p);
      } else if (l[i].is_array() && l[i].size() == 2) {
        a.pad_buttons.push_back({pad_button_of(l[i][0], source, at), pad_button_of(l[i][1], source, at)});
      } else {
        fail(source, at, "expected a pad axis or a [negative, positive] pair of pad buttons, got " + shown(l[i]));
      }
    }
  }
  if (e.contains("touch")) {
    const Json& l = list_at(e, "touch", source, where);
    for (std::size_t i = 0; i < l.size(); ++i) a.touch.push_back(touch_axis_of(l[i], source, item(where, "touch", i)));
  }
  return a;
}

// Both limits are included. The type test comes first because get<double>() throws the library's
// own exception on a value that is not a number.
float number_in(const Json& v, double lo, double hi, const std::string& source, const std::string& where) {
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
    std::ostringstream range;
    range << lo << ".." << hi;
    fail(source, where, "expected a number in " + range.str() + ", got " + shown(v));
  }
  return v.get<float>();
}

ScreenRect rect_of(const Json& v, const std::string& source, const std::string& where) {
  // Allows for rounded decimals in the file: x 0.66667 with width 0.33334 adds up to 1.00001 and
  // is still accepted. The value is stored as given, so a right or bottom edge can lie that little
  // bit past 1.
  constexpr double kSlack = 1e-4;
  // Throws through fail, so the lines after a call to bad() can count on the checked condition.
  const auto bad = [&] { fail(source, where, "expected [x, y, w, h] inside the screen (0..1), got " + shown(v)); };
  if (!v.is_array() || v.size() != 4) bad();
  double n[4];
  for (std::size_t i = 0; i < 4; ++i) {
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) bad();
    n[i] = v[i].get<double>();
  }
  // Width and height must be above zero, while x and y may be zero.
  if (n[0] < 0 || n[1] < 0 || n[2] <= 0 || n[3] <= 0 || n[0] + n[2] > 1 + kSlack || n[1] + n[3] > 1 + kSlack) bad();
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3])};
}

// Reads the on-screen controls. Only the layout's own contents are checked here; whether buttons
// and axes refer to controls that exist is left to validate, which can see both sides.
TouchLayout touch_of(const Json& t, const std::string& source) {
  const std::string where = "touch";
  if (!t.is_object()) fail(source, where, "expected an object, got " + shown(t));
  only_keys(t, {"hit_margin", "sticks", "buttons", "aim"}, source, where);
  // The default for controls without a hit_margin of their own, so it has to be settled before the
  // sticks and buttons are read. With 0.05 at the top and 0.1 on one stick, that stick gets 0.1
  // and the others 0.05.
  float margin = 0.03f;
  if (t.contains("hit_margin")) margin = number_in(t["hit_margin"], 0.0f, 0.25f, source, where + " > hit_margin");
  TouchLayout layout;
  if (t.contains("aim")) layout.aim = rect_of(t["aim"], source, where + " > aim");
  // One set serves both sticks and buttons, so a stick and a button cannot share a name either.
  std::set<std::string> names;
  const auto name_of = [&](const Json& c, const std::string& at) {
    if (!c.contains("name") || !c["name"].is_string() || !is_plain_name(c["name"].get<std::string>()))
      fail(source, at, "needs a \"name\" (letters, digits, _)");
    std::string n = c["name"].get<std::string>();
    if (!names.insert(n).second) fail(source, at, "the name '" + n + "' is used twice");
    return n;
  };
  if (t.contains("sticks")) {
    const Json& l = list_at(t, "sticks", source, where);
    for (std::size_t i = 0; i < l.size(); ++i) {
      const std::string at = item(where, "sticks", i);
      if (!l[i].is_object()) fail(source, at, "expected an object");
      only_keys(l[i], {"name", "rect", "hit_margin", "dead_zone"}, source, at);
      TouchLayout::Stick s;
      s.name = name_of(l[i], at);
      if (!l[i].contains("rect")) fail(source, at, "needs a \"rect\"");
      s.rect = rect_of(l[i]["rect"], source, at + " > rect");
      s.hit_margin = l[i].contains("hit_margin")
                         ? number_in(l[i]["hit_margin"], 0.0f, 0.25f, source, at + " > hit_margin")
                         : margin;
      if (l[i].contains("dead_zone"))
        s.dead_zone = number_in(l[i]["dead_zone"], 0.0f, 0.9f, source, at + " > dead_zone");
      layout.sticks.push_back(std::move(s));
    }
  }
  if (t.contains("buttons")) {
    const Json& l = list_at(t, "buttons", source, where);
    for (std::size_t i = 0; i < l.size(); ++i) {
      const std::string at = item(where, "buttons", i);
      if (!l[i].is_object()) fail(source, at, "expected an object");
      only_keys(l[i], {"name", "label", "rect", "hit_margin"}, source, at);
      TouchLayout::Button b;
      b.name = name_of(l[i], at);
      if (l[i].contains("label")) {
        // The limit of 16 counts bytes, not characters, so a label with accented letters in UTF-8
        // has room for fewer of them.
        if (!l[i]["label"].is_string() || l[i]["label"].get<std::string>().size() > 16)
          fail(source, at + " > label", "expected a short text");
        b.label = l[i]["label"].get<std::string>();
      }
      if (!l[i].contains("rect")) fail(source, at, "needs a \"rect\"");
      b.rect = rect_of(l[i]["rect"], source, at + " > rect");
      b.hit_margin = l[i].contains("hit_margin")
                         ? number_in(l[i]["hit_margin"], 0.0f, 0.25f, source, at + " > hit_margin")
                         : margin;
      layout.buttons.push_back(std::move(b));
    }
  }
  return layout;
}

// Checks the outline before any section is read. Once it returns, buttons, axes and menus are
// known to be objects where present, which lets the loops in parse and overridden walk them
// directly. The touch section is checked in touch_of instead.
void check_top(const Json& j, const std::string& source) {
  if (!j.is_object()) fail(source, "top", "expected an object");
  only_keys(j, {"version", "dead_zone", "buttons", "axes", "touch", "menus"}, source, "top");
  if (j.contains("version") && (!j["version"].is_number_integer() || j["version"].get<int>() != 1))
    fail(source, "version", "only version 1 is known, got " + shown(j["version"]));
  for (const char* section : {"buttons", "axes", "menus"}) {
    if (j.contains(section) && !j[section].is_object())
      fail(source, section, "expected an object of named inputs, got " + shown(j[section]));
  }
  // Names under "menus" are not tested here, since menus_of accepts only names of buttons that
  // exist.
  for (const char* section : {"buttons", "axes"}) {
    if (!j.contains(section)) continue;
    for (const auto& [name, e] : j[section].items()) {
      if (!is_plain_name(name))
        fail(source, std::string(section) + " > '" + shown_name(name) + "'", "not a plain name (letters, digits, _)");
    }
  }
}

// "menus": {"XboxA": ["Submit"]}: in menus "XboxA" is also held while "Submit" is.
void menus_of(const Json& menus, Bindings& b, const std::string& source) {
  for (const auto& [key, list] : menus.items()) {
    const std::string& name = key;
    const std::string where = "menus > '" + shown_name(name) + "'";
    // Looks the name up among the buttons already read, so the buttons section must be parsed
    // before this runs.
    auto it = std::find_if(b.buttons.begin(), b.buttons.end(), [&](const ButtonBinding& x) { return x.name == name; });
    if (it == b.buttons.end()) fail(source, where, "no button of this name");
    if (!list.is_array()) fail(source, where, "expected a list of button names, got " + shown(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (!list[i].is_string() || b.button(list[i].get<std::string>()) == nullptr)
        fail(source, at, "expected the name of a button, got " + shown(list[i]));
      it->in_menus.push_back(list[i].get<std::string>());
    }
  }
}

}  // namespace

const ButtonBinding* Bindings::button(std::string_view name) const {
  for (const auto& b : buttons) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

const AxisBinding* Bindings::axis(std::string_view name) const {
  for (const auto& a : axes) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

// The order matters: check_top first, because the loops trust its checks; menus after buttons,
// because it attaches to them by name; validate last, because it compares buttons and axes with
// the touch layout. Sections left out keep the defaults of a fresh Bindings.
Bindings Bindings::parse(const Json& j, const std::string& source) {
  check_top(j, source);
  Bindings b;
  if (j.contains("dead_zone")) b.dead_zone = number_in(j["dead_zone"], 0.0f, 0.9f, source, "dead_zone");
  if (j.contains("touch")) b.touch = touch_of(j["touch"], source);
  if (j.contains("buttons")) {
    for (const auto& [name, e] : j["buttons"].items())
      b.buttons.push_back(button_of(name, e, source, "buttons > '" + shown_name(name) + "'", false));
  }
  if (j.contains("axes")) {
    for (const auto& [name, e] : j["axes"].items())
      b.axes.push_back(axis_of(name, e, source, "axes > '" + shown_name(name) + "'", false));
  }
  if (j.contains("menus")) menus_of(j["menus"], b, source);
  b.validate(source);
  return b;
}

Bindings Bindings::overridden(const Json& j, const std::string& source) const {
  check_top(j, source);
  // A player changes the keys behind the names; which names answer in menus stays the game's.
  if (j.contains("menus")) fail(source, "menus", "the menus' buttons are the game's; change the keys of those buttons");
  // Changes are made on a copy, so an error halfway through leaves this object as it was and load
  // can still return it.
  Bindings b = *this;
  if (j.contains("dead_zone")) b.dead_zone = number_in(j["dead_zone"], 0.0f, 0.9f, source, "dead_zone");
  // A touch section replaces the whole layout, not single controls. If the new one drops a stick
  // or button that a binding still names, validate rejects the override.
  if (j.contains("touch")) b.touch = touch_of(j["touch"], source);
  if (j.contains("buttons")) {
    for (const auto& [name, e] : j["buttons"].items()) {
      const std::string where = "buttons > '" + shown_name(name) + "'";
      auto it = std::find_if(b.buttons.begin(), b.buttons.end(),
                             [&wanted = name](const ButtonBinding& x) { return x.name == wanted; });
      if (it == b.buttons.end()) fail(source, where, "the game has no button of this name");
      ButtonBinding changed = button_of(name, e, source, where, true);
      // Each part present replaces the game's list as a whole; nothing is merged. With {"keys":
      // ["Z"]} the button answers to Z alone on the keyboard but keeps its pad and touch inputs,
      // and {"keys": []} removes its keys.
      if (e.contains("keys")) it->keys = std::move(changed.keys);
      if (e.contains("pad")) it->pad = std::move(changed.pad);
      if (e.contains("touch")) it->touch = std::move(changed.touch);
      if (e.contains("pointer")) it->pointer = changed.pointer;
    }
  }
  if (j.contains("axes")) {
    for (const auto& [name, e] : j["axes"].items()) {
      const std::string where = "axes > '" + shown_name(name) + "'";
      auto it = std::find_if(b.axes.begin(), b.axes.end(),
                             [&wanted = name](const AxisBinding& x) { return x.name == wanted; });
      if (it == b.axes.end()) fail(source, where, "the game has no axis of this name");
      AxisBinding changed = axis_of(name, e, source, where, true);
      if (e.contains("keys")) it->keys = std::move(changed.keys);
      // Both lists come from the one "pad" entry and are replaced together. An override that gives
      // just a button pair thus also removes the game's analogue axes from this input.
      if (e.contains("pad")) {
        it->pad_axes = std::move(changed.pad_axes);
        it->pad_buttons = std::move(changed.pad_buttons);
      }
      if (e.contains("touch")) it->touch = std::move(changed.touch);
    }
  }
  b.validate(source);
  return b;
}

// Checks the rules that need the finished set: touch references, menu sources and deliberate
// inputs. It runs at the end of both parse and overridden, so a player's changes meet the same
// rules as the game's file.
void Bindings::validate(const std::string& source) const {
  for (const auto& b : buttons) {
    const std::string where = "buttons > '" + b.name + "'";
    for (std::size_t i = 0; i < b.touch.size(); ++i) {
      if (touch.button_index(b.touch[i]) < 0)
        fail(source, item(where, "touch", i), "no touch button '" + b.touch[i] + "' in the layout");
    }
    for (std::size_t i = 0; i < b.in_menus.size(); ++i) {
      const ButtonBinding* other = button(b.in_menus[i]);
      const std::string at = "menus > '" + b.name + "'[" + std::to_string(i) + "]";
      if (other == &b) fail(source, at, "a button cannot be its own menu source");
      // Menu sources go one level deep. If "A" lists "B" and "B" lists "C", this fails, and "A"
      // has to list "C" itself. That also rules out loops.
      if (other != nullptr && !other->in_menus.empty())
        fail(source, at, "'" + other->name + "' has menu sources of its own; name its sources instead");
      if (b.deliberate || (other != nullptr && other->deliberate))
        fail(source, at, "a deliberate input takes no part in menus");
    }
    // The remaining checks in this loop concern deliberate inputs alone.
    if (!b.deliberate) continue;
    // An input that ends the program must never come from a key or button pressed in play.
    if (!b.pad.empty()) fail(source, where + " > pad", "a deliberate input cannot be on a pad button");
    if (!b.touch.empty()) fail(source, where + " > touch", "a deliberate input cannot be on a touch button");
    if (b.pointer) fail(source, where + " > pointer", "a deliberate input cannot be on the pointer");
    for (std::size_t i = 0; i < b.keys.size(); ++i) {
      const KeyChord& k = b.keys[i];
      if (k.key == Key::escape) fail(source, item(where, "keys", i), "a deliberate input cannot be on Escape");
      // Shift does not count: "Shift+Q" is refused, while "Ctrl+Q" and "Alt+Shift+Q" pass. Each
      // key in the list is tested, so one bare key among several is enough to fail.
      if (!k.ctrl && !k.alt)
        fail(source, item(where, "keys", i), "a deliberate input needs Ctrl or Alt with its key (\"Ctrl+Q\")");
    }
  }
  for (const auto& a : axes) {
    const std::string where = "axes > '" + a.name + "'";
    for (std::size_t i = 0; i < a.touch.size(); ++i) {
      if (touch.stick_index(a.touch[i].stick) < 0)
        fail(source, item(where, "touch", i), "no touch stick '" + a.touch[i].stick + "' in the layout");
    }
  }
}

// Reads a bindings file into a JSON tree, and turns file and syntax errors into ContentError, the
// type that load catches to fall back on the game's bindings.
Json read_input_json(const fs::path& file) {
  const std::string src = file.string();
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw ContentError(src + ": not a readable file");
  const auto size = fs::file_size(file, ec);
  if (ec) throw ContentError(src + ": cannot read: " + ec.message());
  // Tested before the file is opened, so an oversized one is turned down without being loaded into
  // memory. The limits given to the reader below bound nesting and parsed size separately, which
  // the file's length alone does not settle.
  if (size > Bindings::kMaxFileBytes)
    throw ContentError(src + ": larger than " + std::to_string(Bindings::kMaxFileBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(src + ": cannot open");
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    return read_json_text(buf.str(), JsonLimits{Bindings::kMaxDepth, Bindings::kMaxParsedBytes});
  } catch (const JsonError& e) {
    throw ContentError(src + ": " + e.what());
  }
}

Bindings Bindings::read(const fs::path& file) { return parse(read_input_json(file), file.string()); }

// The two files are treated differently: an error in the game's file reaches the caller, while a
// ContentError from the player's file is logged and the game's bindings are used unchanged. Having
// no player file is normal and logs nothing.
Bindings Bindings::load(const fs::path& game_file, const fs::path& user_folder) {
  Bindings game = read(game_file);
  const fs::path over = user_folder / "bindings.json";
  std::error_code ec;
  if (!fs::exists(over, ec)) return game;
  try {
    Bindings b = game.overridden(read_input_json(over), over.string());
    log_info("input: bindings changed by " + over.string());
    return b;
  } catch (const ContentError& e) {
    log_warning(std::string(e.what()) + " (using the game's bindings)");
    return game;
  }
}

fs::path user_data_folder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and an empty
  // variable counts as unset. If HOME gives nothing either, the result is the current directory.
  if (data_home != nullptr && *data_home != '\0' && fs::path(data_home).is_absolute())
    return fs::path(data_home) / "torvund";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "torvund";
  return ".";
}

}  // namespace torvund
