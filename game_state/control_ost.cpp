/*
 * Switches one audio source between four themes without a separate state variable: the clip the
 * source holds decides which requests are accepted. The first frame takes the source and scene
 * name, then starts the world theme; later requests check the clip through holding and switch
 * through play_theme. Without a source, requests do nothing.
 */
#include "game_state/control_ost.hpp"

#include <array>

#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void ControlOST::describe(FieldList<ControlOST>& f) {
  f.add("WorldTheme", &ControlOST::WorldTheme)
      .add("BattleTheme", &ControlOST::BattleTheme)
      .add("DeathTheme", &ControlOST::DeathTheme)
      .add("VictoryTheme", &ControlOST::VictoryTheme)
      .add("OST", &ControlOST::OST)
      .add("TitleScreen", &ControlOST::TitleScreen);
}

ControlOST::ControlOST() {
  define_operation("PlayWorldMusic", [this] { PlayWorldMusic(); });
  define_operation("PlayBossMusic", [this] { PlayBossMusic(); });
  define_operation("PlayDeathMusic", [this] { PlayDeathMusic(); });
  define_operation("PlayVictoryMusic", [this] { PlayVictoryMusic(); });
}

void ControlOST::first_frame() {
  OST = object().get<AudioSource>();
  TitleScreen = engine().scenes().active_name();
  // Must come last: it plays through OST and picks looping from TitleScreen.
  PlayWorldMusic();
}

bool ControlOST::world_theme_loops_in(std::string_view scene) {
  // Title and transition screens are short: their theme plays once and stops.
  static constexpr std::array<std::string_view, 6> kPlayedOnce{"open_title_01", "Transition1", "Transition2",
                                                               "Transition3",   "Transition4", "Transition5"};
  // Whole names are compared, so "Transition1" plays once but "Transition10" would loop.
  for (const auto name : kPlayedOnce) {
    if (scene == name) return false;
  }
  return true;
}

// Tests the clip, not whether it is still sounding, so a finished death theme still counts as
// held.
bool ControlOST::holding(const SoundClip& theme) const {
  const AudioSource* source = OST.get();
  return source != nullptr && source->clip == theme;
}

void ControlOST::play_theme(const SoundClip& theme, bool looping) {
  AudioSource* source = OST.get();
  if (source == nullptr) return;
  // The flag stays on the source between themes, so each switch sets it; otherwise death after
  // battle would inherit looping.
  source->loop = looping;
  source->play(theme);
}

void ControlOST::PlayWorldMusic() { play_theme(WorldTheme, world_theme_loops_in(TitleScreen)); }

void ControlOST::PlayBossMusic() {
  if (holding(WorldTheme) || holding(DeathTheme)) play_theme(BattleTheme, true);
}

void ControlOST::PlayDeathMusic() {
  if (holding(WorldTheme) || holding(BattleTheme)) play_theme(DeathTheme, false);
}

void ControlOST::PlayVictoryMusic() {
  if (holding(BattleTheme)) play_theme(VictoryTheme, false);
}

}  // namespace torvund
