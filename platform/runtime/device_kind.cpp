/*
 * Maps device kinds to words and back by scanning one table, so an entry added there works in both
 * directions; matching is exact, capitals included.
 */
#include "platform/runtime/device_kind.hpp"

#include <array>
#include <utility>

namespace torvund {
namespace {

constexpr std::array<std::pair<std::string_view, DeviceKind>, 3> kNames{{
    {"desktop", DeviceKind::desktop},
    {"console", DeviceKind::console},
    {"handheld", DeviceKind::handheld},
}};

}  // namespace

std::optional<DeviceKind> device_kind_named(std::string_view name) {
  for (const auto& [n, kind] : kNames) {
    if (n == name) return kind;
  }
  return std::nullopt;
}

std::string_view device_kind_name(DeviceKind kind) {
  for (const auto& [n, k] : kNames) {
    if (k == kind) return n;
  }
  // Reached just for a value the table lacks.
  return "desktop";
}

}  // namespace torvund
