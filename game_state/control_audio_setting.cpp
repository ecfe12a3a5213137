/*
 * Polls one stored integer each physics step, replacing the initial 1.
 */
#include "game_state/control_audio_setting.hpp"

#include "game_state/game_settings.hpp"

namespace torvund {

void ControlAudioSetting::physics_step() { audio_on = read_setting(engine(), kAudioSetting); }

}  // namespace torvund
