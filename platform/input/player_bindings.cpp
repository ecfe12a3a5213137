/*
 * Keeps the game's input bindings and a player's changes to them, and stores only what differs.
 * Construction lays the player's file over the game's bindings; store() turns wanted bindings into
 * such a file's content, reads that back through the same override step, writes it if allowed, and
 * only then makes the result current. The helpers write bindings as JSON text, which also serves
 * to compare them.
 */
#include "platform/input/player_bindings.hpp"

#include <type_traits>

#include "platform/content/content_error.hpp"
#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/input/key_names.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/settings/atomic_file.hpp"

namespace torvund {
namespace fs = std::filesystem;
namespace {

using Json = nlohmann::json;

std::string pad_button_text(int b) {
  for (const PadButtonName& n : all_pad_button_names())
    if (static_cast<int>(n.button) == b) return std::string(n.name);
  return {};
}

// An inverted axis gets a leading minus, as in "-LeftY"; an axis without a name gives an empty
// string.
std::string pad_axis_text(const AxisBinding::PadAxis& a) {
  for (const PadAxisName& n : all_pad_axis_names())
    if (n.axis == a.axis) return (a.invert ? "-" : "") + std::string(n.name);
  return {};
}

// Modifiers come in a fixed order, so equal chords give equal text, for example "Ctrl+Shift+A".
std::string chord_text(const KeyChord& k) {
  std::string out;
  if (k.ctrl) out += "Ctrl+";
  if (k.shift) out += "Shift+";
  if (k.alt) out += "Alt+";
  return out + std::string(key_name(k.key));
}

Json keys_json(const ButtonBinding& b) {
  Json l = Json::array();
  for (const KeyChord& k : b.keys) l.push_back(chord_text(k));
  return l;
}
Json pad_json(const ButtonBinding& b) {
  Json l = Json::array();
  for (const int p : b.pad) l.push_back(pad_button_text(p));
  return l;
}
Json touch_json(const ButtonBinding& b) { return Json(b.touch); }

Json keys_json(const AxisBinding& a) {
  Json l = Json::array();
  for (const auto& k : a.keys) {
    // An unknown negative key marks a one-sided binding, written as a single name; otherwise the
    // pair is written negative first, such as ["A", "D"].
    if (k.negative == Key::unknown)
      l.push_back(std::string(key_name(k.positive)));
    else
      l.push_back(Json::array({std::string(key_name(k.negative)), std::string(key_name(k.positive))}));
  }
  return l;
}
Json pad_json(const AxisBinding& a) {
  Json l = Json::array();
  for (const auto& p : a.pad_axes) l.push_back(pad_axis_text(p));
  // Pad axes come first as strings, then button pairs as two-element arrays, negative first.
  for (const auto& p : a.pad_buttons)
    l.push_back(Json::array({pad_button_text(p.negative), pad_button_text(p.positive)}));
  return l;
}
Json touch_json(const AxisBinding& a) {
  Json l = Json::array();
  for (const auto& t : a.touch) l.push_back((t.invert ? "-" : "") + t.stick + (t.vertical ? ".y" : ".x"));
  return l;
}

// The entry of one input: each kind of source that differs from the game's.
template <class T>
Json entry_of(const T& wanted, const T& game) {
  // A differing kind is written as its whole list, not as additions and removals. If the player
  // removed every key, the entry holds an empty "keys" list, which still differs from the game's.
  // Order counts as a difference too.
  Json e = Json::object();
  if (keys_json(wanted) != keys_json(game)) e["keys"] = keys_json(wanted);
  if (pad_json(wanted) != pad_json(game)) e["pad"] = pad_json(wanted);
  if (touch_json(wanted) != touch_json(game)) e["touch"] = touch_json(wanted);
  if constexpr (std::is_same_v<T, ButtonBinding>) {
    if (wanted.pointer != game.pointer) e["pointer"] = wanted.pointer;
  }
  return e;
}

}  // namespace

PlayerBindings::PlayerBindings(Engine& engine) {
  const fs::path game_file = engine.content().root() / "input" / "bindings.json";
  std::error_code ec;
  // This read is outside the try block below, so an error in the game's own file leaves the
  // constructor, while a ContentError from the player's file is only logged.
  if (fs::exists(game_file, ec)) game_ = Bindings::read(game_file);
  const fs::path folder = engine.user_folder().value_or(user_data_folder());
  file_ = folder / "bindings.json";
  // Without a user folder from the engine, the default folder's file is still read but never
  // written.
  writable_ = engine.user_folder().has_value();
  // Set before the player's file is tried, so the game's bindings remain in force if there is no
  // file or it fails to read.
  bindings_ = game_;
  if (writable_) remove_stale_temp_files(*file_);
  if (!fs::exists(*file_, ec) || game_.buttons.empty()) return;
  try {
    const Json j = read_input_json(*file_);
    bindings_ = game_.overridden(j, file_->string());
    // These two settings are kept as read, because store() rebuilds the document from scratch and
    // would otherwise drop them.
    for (const char* k : {"dead_zone", "touch"})
      if (j.contains(k)) kept_[k] = j[k];
    log_info("input: bindings changed by " + file_->string());
  } catch (const ContentError& e) {
    log_warning(std::string(e.what()) + " (using the game's bindings)");
  }
}

PlayerBindings::PlayerBindings(Bindings game, std::optional<fs::path> file, bool writable)
    : game_(std::move(game)), file_(std::move(file)), writable_(writable) {
  bindings_ = game_;
  if (writable_ && file_) remove_stale_temp_files(*file_);
  std::error_code ec;
  if (!file_ || !fs::exists(*file_, ec)) return;
  try {
    const Json j = read_input_json(*file_);
    bindings_ = game_.overridden(j, file_->string());
    for (const char* k : {"dead_zone", "touch"})
      if (j.contains(k)) kept_[k] = j[k];
  } catch (const ContentError& e) {
    log_warning(std::string(e.what()) + " (using the game's bindings)");
  }
}

bool PlayerBindings::store(const Bindings& wanted, std::string& error) {
  Json doc = {{"version", 1}};
  for (const auto& [k, v] : kept_.items()) doc[k] = v;
  Json buttons = Json::object();
  for (const ButtonBinding& b : wanted.buttons) {
    const ButtonBinding* g = game_.button(b.name);
    // Inputs the game does not define are left out, since there is nothing to compare them with.
    if (g == nullptr) continue;
    // An input equal to the game's gives an empty entry and is not stored, so it follows later
    // changes to the game's bindings.
    if (Json e = entry_of(b, *g); !e.empty()) buttons[b.name] = std::move(e);
  }
  Json axes = Json::object();
  for (const AxisBinding& a : wanted.axes) {
    const AxisBinding* g = game_.axis(a.name);
    if (g == nullptr) continue;
    if (Json e = entry_of(a, *g); !e.empty()) axes[a.name] = std::move(e);
  }
  if (!buttons.empty()) doc["buttons"] = std::move(buttons);
  if (!axes.empty()) doc["axes"] = std::move(axes);
  const std::string source = file_ ? file_->string() : std::string("bindings");
  Bindings checked;
  try {
    // What the file will say, read back as the game reads it: the same rules, the same result.
    checked = game_.overridden(doc, source);
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  // A failed write returns before the assignment below, leaving the current bindings as they were.
  // When not writable or without a file, the change lasts only as long as this object and still
  // counts as success.
  if (writable_ && file_ && !replace_file_atomically(*file_, doc.dump(2) + "\n", error)) return false;
  bindings_ = std::move(checked);
  return true;
}

}  // namespace torvund
