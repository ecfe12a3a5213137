/*
 * Reads, writes and plays back input recordings: JSON files of input events stamped with frame
 * numbers, plus optional seed, scene and per-frame hashes. load() checks each event through
 * read_event() and leaves the list in frame order, which ScriptPlayer::feed() depends on as it
 * walks the list once with a cursor and queues events into InputState. ScriptNames holds the names
 * a game knows, so that load() can refuse a recording that names others. save() writes the same
 * shape that load() accepts, and bad content is reported as ContentError with the file and the
 * entry at fault.
 */
#include "platform/input/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.hpp"
#include "platform/core/json_reader.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/input/key_names.hpp"

namespace torvund {

using Json = nlohmann::json;

// Collects the names read_event() accepts for buttons and axes. The notices have to be added by
// hand because they are sent by the devices and are not bindings; without them a recording holding
// a lost focus would be refused on load.
ScriptNames ScriptNames::of(const Bindings& bindings) {
  ScriptNames n;
  for (const auto& b : bindings.buttons) n.buttons.insert(b.name);
  for (const auto& a : bindings.axes) n.axes.insert(a.name);
  // Device notices are recorded like presses; two players can each lose a pad.
  n.buttons.insert(std::string(kFocusLostButton));
  for (int player = 1; player <= 2; ++player) n.buttons.insert(pad_removed_button(player));
  return n;
}

namespace {

// Turns one entry of the events list into a stamped event or throws ContentError, with `at` as the
// message prefix. Null `names` skips the name checks, key names included, so any non-empty name
// passes.
InputScript::Stamped read_event(const Json& e, const std::string& at, const ScriptNames* names) {
  // The parser marks only non-negative whole numbers as unsigned, so -1 and 1.5 both fail here.
  // The contains() test must come first: operator[] on a const Json requires the key to exist.
  if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_unsigned())
    throw ContentError(at + "needs a \"frame\" (a whole number from 1)");
  InputScript::Stamped st;
  st.frame = e["frame"].get<std::uint64_t>();
  if (st.frame == 0) throw ContentError(at + "'frame': frames count from 1, got 0");
  int kinds = 0;
  const char* kind_key = nullptr;
  for (const char* k : {"button", "key", "axis", "device_axis", "pointer"}) {
    if (!e.contains(k)) continue;
    ++kinds;
    kind_key = k;
  }
  // Zero kinds would leave kind_key null, and two would make the event ambiguous; past this point
  // kind_key names the one key present.
  if (kinds != 1)
    throw ContentError(at + "needs exactly one of \"button\", \"key\", \"axis\", \"device_axis\", \"pointer\"");
  if (std::string_view(kind_key) == "pointer") {
    // A touch or a mouse click, in fractions of the screen so that recordings fit any window.
    const Json& p = e["pointer"];
    const auto fraction = [](const Json& v) {
      return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
    };
    if (!p.is_array() || p.size() != 2 || !fraction(p[0]) || !fraction(p[1]))
      throw ContentError(at + "'pointer': expected [x, y] in fractions of the screen (0..1)");
    // A pointer event has no name and no "down" or "value": x travels in value and y in y, so it
    // returns before the checks the other kinds share.
    st.event.kind = InputEvent::Kind::pointer;
    st.event.value = p[0].get<float>();
    st.event.y = p[1].get<float>();
    return st;
  }
  const std::string kind = kind_key;
  const Json& name = e[kind_key];
  if (!name.is_string() || name.get<std::string>().empty()) throw ContentError(at + "'" + kind + "': expected a name");
  st.event.name = name.get<std::string>();
  st.event.kind = kind == "button" ? InputEvent::Kind::button
                  : kind == "key"  ? InputEvent::Kind::key
                  : kind == "axis" ? InputEvent::Kind::axis
                                   : InputEvent::Kind::device_axis;
  const bool axis = st.event.kind == InputEvent::Kind::axis || st.event.kind == InputEvent::Kind::device_axis;
  if (names) {
    // Names are shown as JSON, so a name full of odd bytes stays one short line.
    const std::string shown = Json(st.event.name.substr(0, 64)).dump(-1, ' ', true, Json::error_handler_t::replace);
    if (st.event.kind == InputEvent::Kind::key && !key_named(st.event.name))
      throw ContentError(at + "'key': no key named " + shown + " (docs/input-bindings.md lists them)");
    if (st.event.kind == InputEvent::Kind::button && !names->buttons.contains(st.event.name))
      throw ContentError(at + "'button': the game has no button named " + shown);
    if (axis && !names->axes.contains(st.event.name))
      throw ContentError(at + "'" + kind + "': the game has no axis named " + shown);
  }
  if (axis) {
    if (!e.contains("value") || !e["value"].is_number()) throw ContentError(at + "'value': expected a number");
    const double v = e["value"].get<double>();
    // NaN compares false with both bounds, so the range test alone would let it through;
    // isfinite() catches it.
    if (!std::isfinite(v) || v < -1.0 || v > 1.0) throw ContentError(at + "'value': must lie in -1..1");
    st.event.value = static_cast<float>(v);
  } else {
    if (!e.contains("down") || !e["down"].is_boolean()) throw ContentError(at + "'down': expected true or false");
    // Buttons and keys carry their state as 1 or 0 in value, which save() turns back into true or
    // false by testing against 0.5.
    st.event.value = e["down"].get<bool>() ? 1.0f : 0.0f;
  }
  return st;
}

}  // namespace

InputScript InputScript::load(const std::filesystem::path& file, const ScriptNames* names) {
  const std::string src = file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw ContentError(src + ": file not found");
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) throw ContentError(src + ": cannot read: " + ec.message());
  if (size > kMaxFileBytes) throw ContentError(src + ": file too large");
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // The file may have become shorter since its size was taken; cutting to what was really read
  // keeps padding zeros out of the JSON text.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw ContentError(src + ": cannot read");
  InputScript s;
  Json j;
  try {
    // Events and hashes are read and checked one at a time as the text goes by.
    j = read_json_text(text, JsonLimits{kMaxDepth, kMaxParsedBytes}, {"events", "hashes"},
                       [&](const std::string& list, std::size_t i, Json&& e) {
                         if (list == "events") {
                           s.events.push_back(read_event(e, src + ": events[" + std::to_string(i) + "]: ", names));
                           return;
                         }
                         if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_unsigned() ||
                             e["frame"].get<std::uint64_t>() == 0 || !e.contains("hash") || !e["hash"].is_string())
                           throw ContentError(src + ": hashes[" + std::to_string(i) +
                                              "]: expected {\"frame\": N, \"hash\": \"...\"} with N from 1");
                         // A frame listed twice keeps the hash that comes last in the file.
                         s.hashes[e["frame"].get<std::uint64_t>()] = e["hash"].get<std::string>();
                       });
  } catch (const JsonError& e) {
    // Parser errors know nothing of the file, so its path is put in front here; read_event()
    // already gets the path through its prefix.
    throw ContentError(src + ": " + e.what());
  }
  if (!j.is_object()) throw ContentError(src + ": expected a JSON object, got " + j.type_name());
  if (j.contains("seed")) {
    if (!j["seed"].is_number_unsigned()) throw ContentError(src + ": 'seed': expected a whole number");
    s.seed = j["seed"].get<std::uint64_t>();
  }
  if (j.contains("scene")) {
    if (!j["scene"].is_string()) throw ContentError(src + ": 'scene': expected a scene name");
    s.scene = j["scene"].get<std::string>();
  }
  if (j.contains("events") && !j["events"].is_array()) throw ContentError(src + ": 'events': expected a list");
  if (j.contains("hashes") && !j["hashes"].is_array()) throw ContentError(src + ": 'hashes': expected a list");
  // Recordings are in frame order already; sorting them anyway would cost a second copy.
  const auto by_frame = [](const Stamped& a, const Stamped& b) { return a.frame < b.frame; };
  // The sort must be stable: a press and release in the same frame mean something only in file
  // order. Entries at frames 3, 1, 1 become 1, 1, 3 with the two at frame 1 in their old order.
  if (!std::is_sorted(s.events.begin(), s.events.end(), by_frame))
    std::stable_sort(s.events.begin(), s.events.end(), by_frame);
  return s;
}

// One event or hash a line, without spaces: small, and still easy to read and to compare.
void InputScript::save(const std::filesystem::path& file) const {
  std::string text = "{\"version\": 1";
  if (seed) text += ", \"seed\": " + std::to_string(*seed);
  // Dumping through Json adds the quotes and escapes. The replace handler substitutes bytes that
  // are not valid UTF-8, where the default one would throw and lose the recording.
  if (scene) text += ", \"scene\": " + Json(*scene).dump(-1, ' ', false, Json::error_handler_t::replace);
  text += ",\n\"events\": [";
  bool first = true;
  for (const auto& st : events) {
    Json e;
    e["frame"] = st.frame;
    switch (st.event.kind) {
      case InputEvent::Kind::button:
        e["button"] = st.event.name;
        e["down"] = st.event.value > 0.5f;
        break;
      case InputEvent::Kind::key:
        e["key"] = st.event.name;
        e["down"] = st.event.value > 0.5f;
        break;
      case InputEvent::Kind::axis:
        e["axis"] = st.event.name;
        // A float widens to double exactly and is printed with enough digits to read back, so
        // load() recovers the same value and a replay does not drift.
        e["value"] = st.event.value;
        break;
      case InputEvent::Kind::device_axis:
        e["device_axis"] = st.event.name;
        e["value"] = st.event.value;
        break;
      case InputEvent::Kind::pointer: e["pointer"] = Json::array({st.event.value, st.event.y}); break;
    }
    text += first ? "\n" : ",\n";
    text += e.dump(-1, ' ', false, Json::error_handler_t::replace);
    first = false;
  }
  text += "],\n\"hashes\": [";
  first = true;
  for (const auto& [frame, hash] : hashes) {
    text += first ? "\n" : ",\n";
    text += Json{{"frame", frame}, {"hash", hash}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    first = false;
  }
  text += "]}\n";
  // Written beside the target and renamed at the end, so a write error detected below throws while
  // an earlier recording under the final name is still untouched.
  const auto tmp = std::filesystem::path(file.string() + ".tmp");
  {
    // The inner scope closes the stream, and so flushes it, before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(file.string() + ": cannot write");
    out << text;
    if (!out) throw std::runtime_error(file.string() + ": write failed");
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) throw std::runtime_error(file.string() + ": " + ec.message());
  // Kept, but said: a recording --input cannot read back is no use as one.
  if (text.size() > kMaxFileBytes)
    throw std::runtime_error(file.string() + ": written, but its " + std::to_string(text.size()) +
                             " bytes are more than --input reads (" + std::to_string(kMaxFileBytes >> 20) + " MiB)");
}

// Queues the events due by `frame` that have not been queued yet. The cursor only moves forward,
// so calling again with the same or a lower frame repeats nothing, and events of skipped frames
// are caught up. With events at 1, 1 and 4, feed(1) queues two, feed(3) none and feed(4) the last.
void ScriptPlayer::feed(std::uint64_t frame, InputState& input) {
  while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
    input.queue(script_.events[next_].event);
    ++next_;
  }
}

}  // namespace torvund
