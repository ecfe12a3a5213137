#include "game_state/warp_test.hpp"

#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void WarpTest::trigger_begin(const TriggerContact& contact) {
  if (contact.other == nullptr || !contact.other->compare_tag("Player")) return;
  if (AudioSource* fx = FXEnemy.get()) {
    fx->loop = false;
    fx->play(SoundWarp);
  }
  engine().scenes().load(WorldTeleport);
}

}  // namespace torvund
