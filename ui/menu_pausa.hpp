#pragma once

#include <string>
#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "ui/stopped_time_menu.hpp"

namespace torvund {

// The pause menu, on the template "MenuPause" (its copy "MenuPause(Clone)" is what other
// components look for). Two entries: 0 resume, 1 quit to "open_title_01". Time stands still
// while it is open, so its input delay counts frames (0.5 = 50 frames between moves). The
// cursor `selector` sits at (-110, `itemSelected`) one frame behind the selection: 10 for
// resume, -21 for quit. Resuming restores the time scale and removes the copy 0.2 s later
// (it still answers meanwhile); quitting restores it and loads the title. Texts by the stored
// language, read on the first frame; a language other than 0 or 1 keeps the template's.
//
// It answers after the update pass (after_frame), after the stage's Pause trigger has looked
// at the time scale; see Pause.
class MenuPausa : public Component {
 public:
  static constexpr std::string_view kTypeName = "MenuPausa";

  int selectedIndex = 0;
  float itemSelected = 0.0f;
  ObjectRef selector;
  ObjectRef Titulo;
  ObjectRef Opciones1;
  ObjectRef Opciones2;
  int lang_number = 0;
  SoundClip Sound_Pressed;
  SoundClip Sound_Selection;
  Ref<AudioSource> FXMenu;

  static void describe(FieldList<MenuPausa>& f);

  void first_frame() override;
  void after_frame() override;

  float Timer() const { return clock_.timer(); }
  float shootTime() const { return clock_.ready_at(); }

 private:
  void resume();
  void show_texts();

  std::string LevelExit = "open_title_01";
  float shotInterval = 0.5f;
  screens::FrameClock clock_;  // `Timer` and `shootTime`
};

}  // namespace torvund
