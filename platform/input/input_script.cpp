#include "platform/input/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.hpp"

namespace torvund {

using Json = nlohmann::json;

InputScript InputScript::load(const std::filesystem::path& file) {
  const std::string src = file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw ContentError(src + ": file not found");
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) throw ContentError(src + ": cannot read: " + ec.message());
  if (size > kMaxFileBytes) throw ContentError(src + ": file too large");
  std::ifstream in(file, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  // Values past the cap are dropped as they are read, so a file of brackets builds nothing.
  bool too_deep = false;
  const Json j = Json::parse(
      buf.str(),
      [&](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) too_deep = true;
        return !too_deep;
      },
      false);
  if (too_deep) throw ContentError(src + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
  if (j.is_discarded() || !j.is_object()) throw ContentError(src + ": not a JSON object");
  InputScript s;
  if (j.contains("seed")) {
    if (!j["seed"].is_number_unsigned()) throw ContentError(src + ": 'seed': expected a whole number");
    s.seed = j["seed"].get<std::uint64_t>();
  }
  if (j.contains("scene")) {
    if (!j["scene"].is_string()) throw ContentError(src + ": 'scene': expected a scene name");
    s.scene = j["scene"].get<std::string>();
  }
  if (j.contains("events")) {
    const Json& ev = j["events"];
    if (!ev.is_array()) throw ContentError(src + ": 'events': expected a list");
    for (std::size_t i = 0; i < ev.size(); ++i) {
      const Json& e = ev[i];
      const std::string at = src + ": events[" + std::to_string(i) + "]: ";
      if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_unsigned())
        throw ContentError(at + "needs a \"frame\" (a whole number from 1)");
      Stamped st;
      st.frame = e["frame"].get<std::uint64_t>();
      int kinds = 0;
      if (e.contains("pointer")) {
        ++kinds;
        const Json& p = e["pointer"];
        const auto fraction = [](const Json& v) {
          return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
        };
        if (!p.is_array() || p.size() != 2 || !fraction(p[0]) || !fraction(p[1]))
          throw ContentError(at + "'pointer': expected [x, y] in fractions of the screen (0..1)");
        st.event.kind = InputEvent::Kind::pointer;
        st.event.value = p[0].get<float>();
        st.event.y = p[1].get<float>();
      }
      for (const char* k : {"button", "key", "axis", "device_axis"}) {
        if (!e.contains(k)) continue;
        ++kinds;
        if (!e[k].is_string() || e[k].get<std::string>().empty())
          throw ContentError(at + "'" + k + "': expected a name");
        st.event.name = e[k].get<std::string>();
        const std::string kind = k;
        st.event.kind = kind == "button" ? InputEvent::Kind::button
                        : kind == "key"  ? InputEvent::Kind::key
                        : kind == "axis" ? InputEvent::Kind::axis
                                         : InputEvent::Kind::device_axis;
      }
      if (kinds != 1)
        throw ContentError(at + "needs exactly one of \"button\", \"key\", \"axis\", \"device_axis\", \"pointer\"");
      if (st.event.kind == InputEvent::Kind::axis || st.event.kind == InputEvent::Kind::device_axis) {
        if (!e.contains("value") || !e["value"].is_number()) throw ContentError(at + "'value': expected a number");
        const double v = e["value"].get<double>();
        if (!std::isfinite(v) || v < -1.0 || v > 1.0) throw ContentError(at + "'value': must lie in -1..1");
        st.event.value = static_cast<float>(v);
      } else if (st.event.kind != InputEvent::Kind::pointer) {
        if (!e.contains("down") || !e["down"].is_boolean()) throw ContentError(at + "'down': expected true or false");
        st.event.value = e["down"].get<bool>() ? 1.0f : 0.0f;
      }
      s.events.push_back(std::move(st));
    }
  }
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const Stamped& a, const Stamped& b) { return a.frame < b.frame; });
  if (j.contains("hashes")) {
    const Json& hs = j["hashes"];
    if (!hs.is_array()) throw ContentError(src + ": 'hashes': expected a list");
    for (std::size_t i = 0; i < hs.size(); ++i) {
      const Json& h = hs[i];
      if (!h.is_object() || !h.contains("frame") || !h["frame"].is_number_unsigned() || !h.contains("hash") ||
          !h["hash"].is_string())
        throw ContentError(src + ": hashes[" + std::to_string(i) + "]: expected {\"frame\": N, \"hash\": \"...\"}");
      s.hashes[h["frame"].get<std::uint64_t>()] = h["hash"].get<std::string>();
    }
  }
  return s;
}

void InputScript::save(const std::filesystem::path& file) const {
  Json j;
  j["version"] = 1;
  if (seed) j["seed"] = *seed;
  if (scene) j["scene"] = *scene;
  Json ev = Json::array();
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
        e["value"] = st.event.value;
        break;
      case InputEvent::Kind::device_axis:
        e["device_axis"] = st.event.name;
        e["value"] = st.event.value;
        break;
      case InputEvent::Kind::pointer: e["pointer"] = Json::array({st.event.value, st.event.y}); break;
    }
    ev.push_back(std::move(e));
  }
  j["events"] = std::move(ev);
  Json hs = Json::array();
  for (const auto& [frame, hash] : hashes) hs.push_back({{"frame", frame}, {"hash", hash}});
  j["hashes"] = std::move(hs);
  const auto tmp = std::filesystem::path(file.string() + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(file.string() + ": cannot write");
    out << j.dump(1) << '\n';
    if (!out) throw std::runtime_error(file.string() + ": write failed");
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) throw std::runtime_error(file.string() + ": " + ec.message());
}

void ScriptPlayer::feed(std::uint64_t frame, InputState& input) {
  while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
    input.queue(script_.events[next_].event);
    ++next_;
  }
}

}  // namespace torvund
