/*
 * Turns enums into JSON and back through a table of name and value pairs that the caller supplies.
 * Both directions scan the table in order, so the first match wins.
 */
#pragma once

#include <array>
#include <string>
#include <utility>

#include "platform/scene/field_traits.hpp"

namespace torvund {

// Content gives these enums by name ("center") or by number; the dump shows the name.
template <class E, std::size_t N>
using EnumNames = std::array<std::pair<const char*, E>, N>;

template <class E, std::size_t N>
E parse_named_enum(const Json& j, const EnumNames<E, N>& names, const char* what) {
  if (j.is_string()) {
    for (const auto& [n, v] : names) {
      if (j.get<std::string>() == n) return v;
    }
  } else if (j.is_number_integer()) {
    // A number counts only if it equals a listed value, so no unlisted enum value is made by a
    // cast.
    for (const auto& [n, v] : names) {
      if (j.get<long long>() == static_cast<long long>(v)) return v;
    }
  }
  std::string expected = what;
  expected += " (";
  // For the vertical alignments this builds: vertical alignment ("middle", "top").
  for (std::size_t i = 0; i < N; ++i) expected += (i ? ", \"" : "\"") + std::string(names[i].first) + "\"";
  expected += ")";
  field_type_error(expected.c_str(), j);
}

template <class E, std::size_t N>
Json dump_named_enum(E value, const EnumNames<E, N>& names) {
  for (const auto& [n, v] : names) {
    if (v == value) return n;
  }
  return static_cast<int>(value);
}

}  // namespace torvund
