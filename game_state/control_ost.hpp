#pragma once

#include <string>
#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The stage's music on "ControlMusic": one sound source whose clip is the music state, one of
// four themes. Each operation switches only from certain themes (victory only over battle, no
// death music over victory); when it may not, the theme playing goes on untouched.
//
//   held:              World   Battle  Death   Victory
//   PlayWorldMusic     World   World   World   World
//   PlayBossMusic      Battle  stays   Battle  stays
//   PlayDeathMusic     Death   Death   stays   stays
//   PlayVictoryMusic   stays   Victory stays   stays
//
// The world theme loops except in the title and transition scenes; battle loops; death and
// victory play once. A theme that ended leaves its clip held, silent.
class ControlOST : public Component {
 public:
  static constexpr std::string_view kTypeName = "ControlOST";

  SoundClip WorldTheme;
  SoundClip BattleTheme;
  SoundClip DeathTheme;
  SoundClip VictoryTheme;
  Ref<AudioSource> OST;     // the own source, taken on the first frame
  std::string TitleScreen;  // the loaded scene's name, taken on the first frame

  static void describe(FieldList<ControlOST>& f);
  ControlOST();

  void first_frame() override;

  void PlayWorldMusic();
  void PlayBossMusic();
  void PlayDeathMusic();
  void PlayVictoryMusic();

  // Whether the world theme loops in the scene named `scene`.
  static bool world_theme_loops_in(std::string_view scene);

 private:
  bool holding(const SoundClip& theme) const;
  void play_theme(const SoundClip& theme, bool looping);
};

}  // namespace torvund
