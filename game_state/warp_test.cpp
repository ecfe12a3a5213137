/*
 * The entrant is tested first, so other objects cause neither sound nor load; the sound starts
 * before the load request.
 */
#include "game_state/warp_test.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void WarpTest::trigger_begin(const TriggerContact& contact) {
  if (!is_hero(contact.other)) return;
  play_once(FXEnemy, SoundWarp);
  engine().scenes().load(WorldTeleport);
}

}  // namespace torvund
