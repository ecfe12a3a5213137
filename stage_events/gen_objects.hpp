#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "game_state/life_system.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// One of three templates, chosen at random, every `IntervalMin` to `IntervalMax` seconds
// while the hero lives; it goes when the graveyard's countdown has finished.
class GenObjects : public Component {
 public:
  static constexpr std::string_view kTypeName = "GenObjects";

  TemplateRef Tipo1;
  TemplateRef Tipo2;
  TemplateRef Tipo3;
  float IntervalMin = 5.0f;
  float IntervalMax = 7.0f;
  int selected = 0;
  float shotInterval = 0.0f;
  Cooldown shootTime;
  Ref<LifeSystem> c_LifeSystem;

  static void describe(FieldList<GenObjects>& f);

  void first_frame() override;
  void every_frame() override;

 private:
  const TemplateRef& chosen() const;
};

}  // namespace torvund
