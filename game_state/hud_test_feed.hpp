#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Stands in for pickups, enemies and casts in a test stage, so the heads-up display can be
// watched (and its state dumped) before those exist. Every `interval` seconds of game time,
// tick n (from 1): awards `points` through "Control"; spends `spell` of the spell bar unless
// it is refilling; collects a soul when n is a multiple of `soulEvery`; takes `damage` lives
// through "Heart_Torvund" when n is a multiple of `damageEvery`. A 0 turns that part off. It
// stops once the hero is dead, as a real stage goes quiet.
class HudTestFeed : public Component {
 public:
  static constexpr std::string_view kTypeName = "HudTestFeed";

  float interval = 1.0f;
  int points = 0;
  float spell = 0.0f;
  int soul_every = 0;
  int damage = 0;
  int damage_every = 0;
  int ticks = 0;

  static void describe(FieldList<HudTestFeed>& f);
  void first_frame() override;

 private:
  Sequence feed();
  void tick();
};

}  // namespace torvund
