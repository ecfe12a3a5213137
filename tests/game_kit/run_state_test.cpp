// The game-wide state: every static field under the name the dump shows, back to its class's
// initial value after a reset, whatever a game left in it.
#include "game_kit/run_state.hpp"

#include <gtest/gtest.h>

#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "pickups/cristal_system.hpp"
#include "pickups/magic_objects_system.hpp"
#include "tests/support/engine_fixture.hpp"

namespace torvund {
namespace {

TEST(RunState, EveryStaticIsDumpedByItsNameAndResetToItsInitialValue) {
  testing::EngineFixture f;
  register_run_state();  // a second registration changes nothing
  ControlGeneralJuego::MyScore = 1234;
  ControlGeneralJuego::ContinuesNum = 0;
  ControlGeneralJuego::souls_collected = 9;
  ControlGeneralJuego::secretFloor = true;
  ControlGeneralJuego::P2_activated = true;
  LifeSystem::lifeNumbers = 1;
  CristalSystem::Cristales = 2;
  MagicObjectsSystem::Daga = MagicObjectsSystem::Caldero = MagicObjectsSystem::Libro = true;
  EXPECT_EQ(static_state().dump()["ControlGeneralJuego.MyScore"], 1234);

  static_state().reset_all();
  const Json expected = {
      {"ControlGeneralJuego.MyScore", 0},
      {"ControlGeneralJuego.ContinuesNum", 3},
      {"ControlGeneralJuego.souls_collected", 0},
      {"ControlGeneralJuego.secretFloor", false},
      {"ControlGeneralJuego.P2_activated", false},
      {"LifeSystem.lifeNumbers", 3},
      {"CristalSystem.Cristales", 0},
      {"MagicObjectsSystem.Daga", false},
      {"MagicObjectsSystem.Caldero", false},
      {"MagicObjectsSystem.Libro", false},
  };
  const Json dumped = static_state().dump();
  for (const auto& [name, value] : expected.items()) EXPECT_EQ(dumped.value(name, Json()), value) << name;
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 3);
  EXPECT_FALSE(MagicObjectsSystem::Libro);
}

}  // namespace
}  // namespace torvund
