#pragma once

#include "platform/scene/field_traits.hpp"

namespace torvund {

// The game time from which an action is allowed again (`shootTime`, `DamageTime`, ...).
// Doing the action starts a new wait of `interval` seconds from now. One cool-down is often
// shared by several actions of a component. Content and the dump see it as a plain float.
struct Cooldown {
  float until = 0.0f;

  bool ready(float now) const { return now >= until; }
  void start(float now, float interval) { until = now + interval; }
  bool operator==(const Cooldown&) const = default;
};

template <>
struct FieldTraits<Cooldown> : ValueFieldTraits<Cooldown> {
  static constexpr const char* name = "float";
  static Cooldown parse(const Json& j, PrepareContext& ctx) { return {FieldTraits<float>::parse(j, ctx)}; }
  static Json dump(const Cooldown& c) { return FieldTraits<float>::dump(c.until); }
};

}  // namespace torvund
