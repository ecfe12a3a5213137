#pragma once

#include <string>
#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "game_state/life_system.hpp"
#include "hero/moto_player.hpp"
#include "hero/platformer_character_2d.hpp"
#include "level/clamp_camera.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text.hpp"
#include "ui/stopped_time_menu.hpp"

namespace torvund {

// The game-over menu, on the template "MenuGameOver" that the life system copies under the
// canvas 3 s after the last life is lost (its copy "MenuGameOver(Clone)" makes enemies, timers
// and the road hold still). On its first frame it stops time and puts the player ("Torvund_player",
// else the rider "PlayerMoto") back at the checkpoint.
//
// Entry 0, continue: three lives, the player free to move again (`veces` back to 1, its body
// frozen in rotation only), a continue spent, "mismuertes" + 1, the secret floor closed, time
// running, boss music in a boss fight and stage music elsewhere; the copy goes 0.5 s later.
// Without continues the entry is tinted with `UnableOptionColor` and refuses. The second
// player stays only if the second hero's object is there. Entry 1, quit: lives, continues (3)
// and flags reset, then the title scene. Inputs count frames, as time stands still: a move or
// a confirmation is taken at most once per 50 frames. The continue count is shown a frame
// late; a stored language of 2 or more is taken as English, a negative one as Spanish.
//
// Like the pause menu it answers after the update pass (after_frame), so the stage's Pause
// trigger never sees the time scale it restores as a chance to pause.
class MenuGameOver : public Component {
 public:
  static constexpr std::string_view kTypeName = "MenuGameOver";

  ObjectRef Titulo;
  ObjectRef TitleOpciones1;
  ObjectRef TitleOpciones2;
  Ref<Text> ContinuesText;
  Color UnableOptionColor{};
  ObjectRef selector;
  int selectedIndex = 0;
  float itemSelected = 0.0f;
  int lang_number = 0;
  int vidas = 3;
  Ref<PlatformerCharacter2D> PlayerControl;  // the hero's, found when created
  Ref<MotoPlayer> PlayerControlMoto;         // the rider's, found when created (not in the dump)
  Ref<ControlGeneralJuego> ControlGeneral;   // on "Control", found on the first frame
  SoundClip Sound_Pressed;
  SoundClip Sound_Selection;
  // A confirm the menu does not take (within 0.5 s of a move, or on a continue with none
  // left) is heard, not lost in silence.
  SoundClip Sound_Denied;
  Ref<AudioSource> FXMenu;

  static void describe(FieldList<MenuGameOver>& f);

  void created() override;
  void first_frame() override;
  void after_frame() override;

  float Timer() const { return clock_.timer(); }
  float shootTime() const { return clock_.ready_at(); }
  const std::string& continue_string() const { return ContinueString; }

 private:
  void show_texts();
  void quit();
  void continue_game();
  // Frees the player to move: `veces` back to 1 and the body frozen in rotation only.
  void free_player();

  std::string LevelExit = "open_title_01";
  int ContinuesNum = 0;
  std::string ContinueString;
  float shotInterval = 0.5f;
  screens::FrameClock clock_;  // `Timer` and `shootTime`
  ObjectRef Player;
  Ref<LifeSystem> LifeCharacter;
  Ref<ControlOST> MusicScript;
  Ref<ClampCamera> ScripClamp;
};

}  // namespace torvund
