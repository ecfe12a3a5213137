#pragma once

// The game's heads-up display test stage for the game-state tests.

#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "game_state/life_system.hpp"
#include "platform/ui/bar.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing::game_state {

// The game's heads-up display test stage, with its feeder switched off so that only the test
// awards points, souls and damage. Nothing has run yet: the first frame is the test's.
class HudStage : public Stage {
 public:
  HudStage() : Stage(TORVUND_CONTENT_DIR) {
    load("hud_test");
    object("Feed").set_active(false);
  }
  ControlGeneralJuego& control() const { return on<ControlGeneralJuego>("Control"); }
  LifeSystem& lives() const { return on<LifeSystem>("Heart_Torvund"); }
  ControlOST& music() const { return on<ControlOST>("ControlMusic"); }
  Bar& spell_bar() const { return on<Bar>("Scrollbar"); }
  void award(int points) {
    control().points = points;
    control().AddPoints();
  }
};

}  // namespace torvund::testing::game_state
