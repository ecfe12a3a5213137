/*
 * Adds the game-state component classes to the registry it is handed, one call per class. The
 * classes are template arguments, so their full definitions are needed here: a new component takes
 * both an include and an add line. No state is kept between calls; the registry belongs to the
 * caller.
 */
#include "game_state/game_state_components.hpp"

#include "game_state/control_audio_setting.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "game_state/control_traduction.hpp"
#include "game_state/dont_destroy.hpp"
#include "game_state/hud_test_feed.hpp"
#include "game_state/life_system.hpp"
#include "game_state/new_game_reset.hpp"
#include "game_state/perfil_cargado.hpp"
#include "game_state/test_script.hpp"
#include "game_state/warp_test.hpp"
#include "game_state/xbox_live_log.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

void register_game_state_components(ComponentRegistry& registry) {
  registry.add<ControlGeneralJuego>();
  registry.add<LifeSystem>();
  registry.add<ControlOST>();
  registry.add<ControlTraduction>();
  registry.add<ControlAudioSetting>();
  registry.add<DontDestroy>();
  registry.add<TestScript>();
  registry.add<WarpTest>();
  registry.add<PerfilCargado>();
  registry.add<XBOXLIVELOG>();
  registry.add<HudTestFeed>();
  registry.add<NewGameReset>();
}

}  // namespace torvund
