#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/math.hpp"
#include "platform/input/rebinding.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class Text;

// Rebinding on the controls screen, beside the legend (ShowControlsBySystem keeps its rules).
// The player moves over the legend's rows with the vertical axis (one move per 0.5 s), picks
// a row with "Submit" and presses the new key, or the new button of the pad they pressed it
// with: the keyboard and each of the two pads are rebound apart. A key or button another row
// had is swapped: that row takes the chosen row's old one. Escape keeps the old binding.
// Delete (keyboard) or Y (pad) returns that device to the game's bindings. Every change is
// stored in the player's bindings file at once and acts at once. "Cancel", which ends the
// program, is no row: it stays on its Ctrl chord.
//
// The legend's cells show what the content gives them while a row has the game's binding,
// and the new keys or buttons once it has another. The prompt line names the keys of the
// device in use (the one last pressed): the keyboard, pad 1 or pad 2.
class RebindControls : public Component {
 public:
  static constexpr std::string_view kTypeName = "RebindControls";
  static constexpr int kRows = 10;

  ObjectRef IconPC;    // the keyboard legend: children "Key1".."Key10"
  ObjectRef IconXBOX;  // the pad legend: children "Pad1".."Pad10"
  ObjectRef Prompt;    // the prompt line
  SoundClip Sound_Move;
  SoundClip Sound_Pressed;
  Ref<AudioSource> FXMenu;
  int lang_number = 0;   // "Language", read on the first frame
  int selected = 0;      // the row, 0..kRows-1
  int device = 0;        // in use: 0 the keyboard, 1 pad 1, 2 pad 2
  bool waiting = false;  // for the new key or button
  Cooldown moveTime;

  static void describe(FieldList<RebindControls>& f);

  void first_frame() override;
  void every_frame() override;

  // This frame's input is the rebinding's (waiting for a key, or taking one): the screen's
  // back key must not leave.
  bool holds_input() const { return waiting || took_input_; }

 private:
  BindDevice bind_device() const { return device == 0 ? BindDevice::keyboard : BindDevice::pad; }
  BindAction action(int row) const;
  bool rebindable(int row) const { return !action(row).empty(); }
  void note_device();
  void move(int step);
  void take(int control, const std::string& label);
  void reset();
  void store(const Bindings& wanted, const std::string& done);
  void show();
  std::string text(std::string_view key) const;
  // A key or button label in the screen's language.
  std::string shown_label(std::string_view label) const;
  std::string row_name(int row) const;
  std::string cell_label(int row) const;

  struct Cell {
    Text* text = nullptr;
    std::string content_text;  // what the content shows for the game's binding
    Color content_color{};
  };
  std::array<Cell, kRows> keys_{};
  std::array<Cell, kRows> pads_{};
  std::array<Cell, kRows> names_{};  // the rows' names ("accion1".."accion10"), for their colour
  std::string message_;
  float message_until_ = 0.0f;
  bool took_input_ = false;
};

}  // namespace torvund
