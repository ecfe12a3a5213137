#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace torvund::testing {

// Reading a state dump (or one frame of a trace): an object by name, a component's fields.
inline const nlohmann::json* dump_object(const nlohmann::json& dump, const std::string& name) {
  for (const nlohmann::json& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

// The fields of the object's first component of that class; an empty object when it has none.
inline const nlohmann::json& dump_fields(const nlohmann::json& object, const std::string& type) {
  static const nlohmann::json kNone = nlohmann::json::object();
  for (const nlohmann::json& c : object["components"])
    if (c["type"] == type) return c["fields"];
  return kNone;
}

}  // namespace torvund::testing
