/*
 * Resets the magic state on the first frame, setting o_Powers to 0 and the selected tool to none
 * if the system object is found.
 */
#include "hero/reset_magic_new_game.hpp"

#include "hero/pickup_support.hpp"

namespace torvund {

void ResetMagicNewGame::describe(FieldList<ResetMagicNewGame>& f) { f.add("MOSys", &ResetMagicNewGame::MOSys); }

void ResetMagicNewGame::first_frame() {
  MOSys = pickups::component_named<MagicObjectsSystem>(engine(), "MagicObjectSystem");
  if (MagicObjectsSystem* system = MOSys.get()) {
    system->o_Powers = 0;
    system->ToolSel = MagicObjectsSystem::kNone;
  }
}

}  // namespace torvund
