#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/field_traits.hpp"

namespace torvund {

// The name of a sprite asset: content/sprites/NAME.png (an optional NAME.json beside it makes
// it a sheet of named frames). Content names are checked as plain names when a file is read;
// a name set from code is checked again before any file is touched.
struct SpriteName {
  std::string value;

  SpriteName() = default;
  SpriteName(std::string v) : value(std::move(v)) {}  // NOLINT: a name is a string
  SpriteName(const char* v) : value(v) {}             // NOLINT
  bool empty() const { return value.empty(); }
  const std::string& str() const { return value; }
  bool operator==(const SpriteName&) const = default;
  bool operator==(std::string_view s) const { return value == s; }
  bool operator==(const std::string& s) const { return value == s; }
  bool operator==(const char* s) const { return value == s; }
};

template <>
struct FieldTraits<SpriteName> : ValueFieldTraits<SpriteName> {
  static constexpr const char* name = "sprite";
  static SpriteName parse(const Json& j, PrepareContext& ctx) {
    if (j.is_null()) return {};
    if (!j.is_string()) field_type_error("sprite name", j);
    const auto s = j.get<std::string>();
    if (s.empty()) return {};
    return SpriteName(ctx.asset_named("sprite", s));
  }
  static Json dump(const SpriteName& v) { return v.value; }
};

}  // namespace torvund
