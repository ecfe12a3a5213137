#include "ui/pause.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/well_known.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/runtime/engine.hpp"
#include "ui/stopped_time_menu.hpp"

namespace torvund {

void Pause::describe(FieldList<Pause>& f) {
  f.add("menupausa", &Pause::menupausa)
      .add("canvas", &Pause::canvas)
      .add("Sound_Pressed", &Pause::Sound_Pressed)
      .add("FXMenu", &Pause::FXMenu);
}

void Pause::created() { canvas = find(engine(), known::kCanvas); }

void Pause::first_frame() { LifeScript = find(engine(), known::kHeart); }

void Pause::every_frame() {
  if (asked() && may_open()) open();
}

bool Pause::asked() const {
  Engine& e = engine();
  const InputState& in = e.input();
  if (in.key_down("Return") || in.button_down("XboxMenu")) return true;
  const bool lost = in.button_down(kFocusLostButton) || in.button_down(pad_removed_button(1));
  return lost && read_setting(e, kNoAutoPauseSetting) != 1;
}

bool Pause::may_open() const {
  Engine& e = engine();
  // Without the life system nobody can say the hero lives; the stage relies on it.
  const LifeSystem* life = LifeScript.get();
  return !exists(e, known::kVictoryPanel) && e.time().time_scale() == 1.0f && life != nullptr && !life->Dead;
}

void Pause::open() {
  play_once(FXMenu, Sound_Pressed);
  // No menu to resume from, no stopped time: the stage would hang.
  if (engine().instantiate_under(menupausa, canvas.get()) != nullptr) engine().time().set_time_scale(0.0f);
}

}  // namespace torvund
