#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// A tree that punches: a copy of `Punch` at its own place and turn, again after a random one
// to two seconds (the game's seeded generator), for as long as `TimerAttack` is above 0.
class PunchingTree : public Component {
 public:
  static constexpr std::string_view kTypeName = "PunchingTree";
  static constexpr float kShortest = 1.0f;
  static constexpr float kLongest = 2.0f;

  TemplateRef Punch;
  float TimerAttack = 1.0f;

  static void describe(FieldList<PunchingTree>& f);

  void first_frame() override;
  Sequence punch();
};

}  // namespace torvund
