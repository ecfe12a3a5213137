#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace torvund::testing {

// Reading a state dump (or one frame of a trace): an object by name, a component's fields.
inline const nlohmann::json* dump_object(const nlohmann::json& dump, const std::string& name) {
  if (!dump.contains("objects")) return nullptr;
  for (const nlohmann::json& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

// The object's first component of that class ("type", "enabled", "fields"); null when it has
// none or there is no object.
inline const nlohmann::json* dump_component(const nlohmann::json* object, const std::string& type) {
  if (object == nullptr) return nullptr;
  for (const nlohmann::json& c : (*object)["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

// The fields of the object's first component of that class; an empty object when it has none.
inline const nlohmann::json& dump_fields(const nlohmann::json& object, const std::string& type) {
  static const nlohmann::json kNone = nlohmann::json::object();
  const nlohmann::json* c = dump_component(&object, type);
  return c != nullptr ? (*c)["fields"] : kNone;
}

// A JSON file as written by --dump or the settings store; discarded when missing or broken.
inline nlohmann::json read_json_file(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace torvund::testing
