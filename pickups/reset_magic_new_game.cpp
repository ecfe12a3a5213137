/*
 * Resets the magic level and the pending selection through a reference looked up on the first
 * frame, and changes nothing when that reference is empty.
 */
#include "pickups/reset_magic_new_game.hpp"

#include "game_kit/well_known.hpp"

namespace torvund {

void ResetMagicNewGame::describe(FieldList<ResetMagicNewGame>& f) { f.add("MOSys", &ResetMagicNewGame::MOSys); }

void ResetMagicNewGame::first_frame() {
  MOSys = find(engine(), known::kMagicObjects);
  if (MagicObjectsSystem* system = MOSys.get()) {
    system->o_Powers = 0;
    system->ToolSel = MagicObjectsSystem::kNone;
  }
}

}  // namespace torvund
