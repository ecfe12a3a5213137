/*
 * Lists the static fields that make up the state of a run and hands them to the static-state
 * registry, which can then reset them. The tables copy each field's initial value during static
 * initialisation, and register_run_state only walks them.
 */
#include "game_kit/run_state.hpp"

#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "pickups/cristal_system.hpp"
#include "pickups/magic_objects_system.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund {
namespace {

// One static field: the name it is registered under, its address and a copy of its starting value.
// The copy does not follow the field when play changes it.
template <class T>
struct RunField {
  const char* name;
  T* field;
  T initial;
};

// Read as the program starts, before any game code can change them: the initial values are
// the ones the classes give their fields, written there once.
const RunField<int> kInts[] = {
    {"ControlGeneralJuego.MyScore", &ControlGeneralJuego::MyScore, ControlGeneralJuego::MyScore},
    {"ControlGeneralJuego.ContinuesNum", &ControlGeneralJuego::ContinuesNum, ControlGeneralJuego::ContinuesNum},
    {"ControlGeneralJuego.souls_collected", &ControlGeneralJuego::souls_collected,
     ControlGeneralJuego::souls_collected},
    {"LifeSystem.lifeNumbers", &LifeSystem::lifeNumbers, LifeSystem::lifeNumbers},
    {"CristalSystem.Cristales", &CristalSystem::Cristales, CristalSystem::Cristales},
};
// The field pointer is typed, so bools need a table of their own. A new field of either type needs
// only a row here or above.
const RunField<bool> kBools[] = {
    {"ControlGeneralJuego.secretFloor", &ControlGeneralJuego::secretFloor, ControlGeneralJuego::secretFloor},
    {"ControlGeneralJuego.P2_activated", &ControlGeneralJuego::P2_activated, ControlGeneralJuego::P2_activated},
    {"MagicObjectsSystem.Daga", &MagicObjectsSystem::Daga, MagicObjectsSystem::Daga},
    {"MagicObjectsSystem.Caldero", &MagicObjectsSystem::Caldero, MagicObjectsSystem::Caldero},
    {"MagicObjectsSystem.Libro", &MagicObjectsSystem::Libro, MagicObjectsSystem::Libro},
};

}  // namespace

// Registers the values saved in the tables, not the fields' present ones, so a call made after
// play has begun still passes the starting values.
void register_run_state() {
  StaticState& state = static_state();
  for (const auto& f : kInts) state.add(f.name, f.field, f.initial);
  for (const auto& f : kBools) state.add(f.name, f.field, f.initial);
}

}  // namespace torvund
