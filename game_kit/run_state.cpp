#include "game_kit/run_state.hpp"

#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "pickups/cristal_system.hpp"
#include "pickups/magic_objects_system.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund {
namespace {

template <class T>
struct RunField {
  const char* name;
  T* field;
  T initial;
};

}  // namespace

void register_run_state() {
  // The initial values are the ones the classes give their fields, read here at the first
  // registration, before any game code can change them. Not a namespace-scope table: code
  // that registers while the program's statics are still being made (a benchmark's list of
  // routes) would read its values before they were filled in, and every reset would then
  // clear the lives to 0.
  static const RunField<int> kInts[] = {
      {"ControlGeneralJuego.MyScore", &ControlGeneralJuego::MyScore, ControlGeneralJuego::MyScore},
      {"ControlGeneralJuego.ContinuesNum", &ControlGeneralJuego::ContinuesNum, ControlGeneralJuego::ContinuesNum},
      {"ControlGeneralJuego.souls_collected", &ControlGeneralJuego::souls_collected,
       ControlGeneralJuego::souls_collected},
      {"LifeSystem.lifeNumbers", &LifeSystem::lifeNumbers, LifeSystem::lifeNumbers},
      {"CristalSystem.Cristales", &CristalSystem::Cristales, CristalSystem::Cristales},
  };
  static const RunField<bool> kBools[] = {
      {"ControlGeneralJuego.secretFloor", &ControlGeneralJuego::secretFloor, ControlGeneralJuego::secretFloor},
      {"ControlGeneralJuego.P2_activated", &ControlGeneralJuego::P2_activated, ControlGeneralJuego::P2_activated},
      {"MagicObjectsSystem.Daga", &MagicObjectsSystem::Daga, MagicObjectsSystem::Daga},
      {"MagicObjectsSystem.Caldero", &MagicObjectsSystem::Caldero, MagicObjectsSystem::Caldero},
      {"MagicObjectsSystem.Libro", &MagicObjectsSystem::Libro, MagicObjectsSystem::Libro},
  };
  StaticState& state = static_state();
  for (const auto& f : kInts) state.add(f.name, f.field, f.initial);
  for (const auto& f : kBools) state.add(f.name, f.field, f.initial);
}

}  // namespace torvund
