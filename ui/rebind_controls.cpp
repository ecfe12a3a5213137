/*
 * Lets the player pick a row of the controls legend and give it another key or pad button.
 * first_frame remembers the legend's own texts and colours, and show() redraws from them and the
 * current state every frame. every_frame either waits for the new control or handles moving,
 * confirming and resetting. take() and reset() both edit a copy of the bindings and pass it to
 * store(), which makes it live. `device` steers all of this: 0 is the keyboard, 1 and 2 are the
 * pads.
 */
#include "ui/rebind_controls.hpp"

#include <cmath>

#include "game_kit/input_prompt.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_state/game_settings.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/input/input_labels.hpp"
#include "platform/input/key_names.hpp"
#include "platform/input/pad_names.hpp"
#include "platform/input/player_bindings.hpp"
#include "platform/runtime/device_kind.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/ui/text.hpp"

namespace torvund {
namespace {

constexpr float kMoveInterval = 0.5f;
constexpr float kMessageSeconds = 3.0f;
constexpr Color kSelected{0.55f, 0.95f, 1.0f, 1.0f};

// The legend's rows and what each drives: player 1's inputs for the keyboard and pad 1,
// player 2's for pad 2 (its row 10 is the second player's Start, which brings the hero in).
constexpr BindSlot kUp[] = {{"Vertical", 1}, {"XboxLeftStickVertical", 1}};
// A number after the name picks one direction of an axis, so up and down are separate rows on the
// same axis. Buttons carry no number.
constexpr BindSlot kDown[] = {{"Vertical", -1}, {"XboxLeftStickVertical", -1}};
constexpr BindSlot kLeft[] = {{"Horizontal", -1}, {"XboxLeftStickHorizontal", -1}};
constexpr BindSlot kRight[] = {{"Horizontal", 1}, {"XboxLeftStickHorizontal", 1}};
// Jump has two input names; both go to rebind() as a single action.
constexpr BindSlot kJump[] = {{"XboxA"}, {"Jump"}};
constexpr BindSlot kBack[] = {{"XboxB"}};
constexpr BindSlot kMagic[] = {{"XboxX"}, {"Fire1"}};
constexpr BindSlot kBlock[] = {{"XboxY"}};
constexpr BindSlot kStart[] = {{"XboxMenu"}};
constexpr BindSlot kUp2[] = {{"XboxLeftStickVertical2", 1}};
constexpr BindSlot kDown2[] = {{"XboxLeftStickVertical2", -1}};
constexpr BindSlot kLeft2[] = {{"XboxLeftStickHorizontal2", -1}};
constexpr BindSlot kRight2[] = {{"XboxLeftStickHorizontal2", 1}};
constexpr BindSlot kJump2[] = {{"XboxA2"}};
constexpr BindSlot kBack2[] = {{"XboxB2"}};
constexpr BindSlot kMagic2[] = {{"XboxX2"}};
constexpr BindSlot kBlock2[] = {{"XboxY2"}};
constexpr BindSlot kJoin2[] = {{"XboxMenu2"}};

// The position is the row number, so the order must match the legend's numbered cells. An empty
// action holds the place of a row this player has no input for: index 9 here, index 8 for player
// 2.
const std::array<BindAction, RebindControls::kRows> kPlayer1{
    BindAction(kUp),   BindAction(kDown),  BindAction(kLeft),  BindAction(kRight), BindAction(kJump),
    BindAction(kBack), BindAction(kMagic), BindAction(kBlock), BindAction(kStart), BindAction()};
const std::array<BindAction, RebindControls::kRows> kPlayer2{
    BindAction(kUp2),   BindAction(kDown2),  BindAction(kLeft2),  BindAction(kRight2), BindAction(kJump2),
    BindAction(kBack2), BindAction(kMagic2), BindAction(kBlock2), BindAction(),        BindAction(kJoin2)};

// Replaces the first occurrence; a text without the tag comes back unchanged, so calls can be
// nested freely.
std::string replaced(std::string s, std::string_view tag, const std::string& value) {
  if (const auto at = s.find(tag); at != std::string::npos) s.replace(at, tag.size(), value);
  return s;
}

// The same integer means a Key or a pad control depending on the device, so the two must travel
// together.
std::string label_of(int control, BindDevice device) {
  return device == BindDevice::keyboard ? key_label(KeyChord{static_cast<Key>(control)}) : pad_label(control);
}

}  // namespace

void RebindControls::describe(FieldList<RebindControls>& f) {
  f.add("IconPC", &RebindControls::IconPC)
      .add("IconXBOX", &RebindControls::IconXBOX)
      .add("Prompt", &RebindControls::Prompt)
      .add("Sound_Move", &RebindControls::Sound_Move)
      .add("Sound_Pressed", &RebindControls::Sound_Pressed)
      .add("FXMenu", &RebindControls::FXMenu)
      .add("lang_number", &RebindControls::lang_number)
      .add("selected", &RebindControls::selected)
      .add("device", &RebindControls::device)
      .add("waiting", &RebindControls::waiting)
      .add("moveTime", &RebindControls::moveTime);
}

// The keyboard and pad 1 share player 1's table. A row out of range gives an empty action.
BindAction RebindControls::action(int row) const {
  if (row < 0 || row >= kRows) return {};
  return (device == 2 ? kPlayer2 : kPlayer1)[static_cast<std::size_t>(row)];
}

void RebindControls::first_frame() {
  lang_number = read_setting(engine(), kLanguageSetting);
  if (engine().service<Device>().kind() == DeviceKind::console) device = 1;
  // Keeps the text and colour the scene gave, so it must run before the first show() overwrites
  // them. Object names count from 1: row 0 is "Key1". A cell not found keeps a null text, which
  // show() skips.
  const auto cells = [](const ObjectRef& legend, std::string_view prefix, std::array<Cell, kRows>& out) {
    SceneObject* root = legend.get();
    for (int i = 0; i < kRows && root; ++i) {
      SceneObject* o = root->find_child(std::string(prefix) + std::to_string(i + 1));
      Text* t = o ? o->get<Text>() : nullptr;
      if (t) out[static_cast<std::size_t>(i)] = Cell{t, t->text, t->color};
    }
  };
  cells(IconPC, "Key", keys_);
  cells(IconXBOX, "Pad", pads_);
  // The rows' names sit beside the legends, under the same canvas.
  if (SceneObject* legend = IconPC.get()) cells(ObjectRef(legend->parent()), "accion", names_);
  show();
}

// Only a device whose legend the screen shows (a console shows no keyboard) can be rebound.
void RebindControls::note_device() {
  const InputState& in = engine().input();
  const auto shown = [](const ObjectRef& legend) {
    const SceneObject* o = legend.get();
    return o != nullptr && o->active();
  };
  int now = device;
  // The later test wins: a key and a pad 2 button pressed in the same frame select pad 2.
  if (!in.key_pressed().empty() && shown(IconPC)) now = 0;
  if (shown(IconXBOX)) {
    if (!in.pad_button_pressed(1).empty()) now = 1;
    if (!in.pad_button_pressed(2).empty()) now = 2;
  }
  if (now == device) return;
  device = now;
  // The new device's player may have no input on this row. From index 9, move(1) tries (9 + 1 +
  // 10) % 10 = 0 first.
  if (!rebindable(selected)) move(1);
}

void RebindControls::every_frame() {
  // Raised when a wait consumes an input and cleared here, so it holds until the next update.
  took_input_ = false;
  Engine& e = engine();
  const InputState& in = e.input();
  // The whole frame belongs to the wait: without the return below, binding Delete would also
  // trigger the reset.
  if (waiting) {
    // Only the device being rebound answers; Escape keeps the old binding from any.
    if (in.key_down("Escape")) {
      waiting = false;
      took_input_ = true;
      message_ = text("controls.rebind.kept");
    } else if (device == 0) {
      const std::string key = in.key_pressed();
      // No press, or one without a known name, leaves the wait open for the next frame.
      if (const auto code = key_named(key)) take(static_cast<int>(*code), shown_label(key_label(KeyChord{*code})));
    } else {
      const std::string button = in.pad_button_pressed(device);
      if (const auto code = pad_button_named(button)) take(*code, shown_label(pad_label(*code)));
    }
    // Pushed forward on each waiting frame, so the three seconds count from the end of the wait.
    message_until_ = e.time().time() + kMessageSeconds;
    show();
    return;
  }
  // Called outside the wait, so the device cannot change between the confirmation and the new
  // control.
  note_device();
  const float v = in.axis("Vertical");
  // Holding the axis repeats the move at kMoveInterval. Up is positive and leads to a lower row
  // number.
  if (std::abs(v) > 0.5f && moveTime.ready(e.time().time())) {
    moveTime.start(e.time().time(), kMoveInterval);
    move(v > 0 ? -1 : 1);
    play_once(FXMenu, Sound_Move);
  }
  const bool reset_pressed = device == 0 ? in.key_down("Delete") : in.pad_button_down(device, "Y");
  // Confirming goes before resetting if both arrive in the same frame.
  if (in.button_down("Submit") && rebindable(selected)) {
    waiting = true;
    message_.clear();
    play_once(FXMenu, Sound_Pressed);
  } else if (reset_pressed) {
    reset();
    play_once(FXMenu, Sound_Pressed);
  }
  show();
}

void RebindControls::move(int step) {
  for (int n = 0; n < kRows; ++n) {
    // Adding kRows keeps the remainder from going negative: up from row 0 gives (0 - 1 + 10) % 10
    // = 9. The loop is bounded, so with no rebindable row it ends where it began.
    selected = (selected + step + kRows) % kRows;
    if (rebindable(selected)) return;
  }
}

void RebindControls::take(int control, const std::string& label) {
  waiting = false;
  took_input_ = true;
  auto& player = engine().service<PlayerBindings>();
  // A copy: the bindings in use stay as they are until store() succeeds.
  Bindings wanted = player.bindings();
  const auto& actions = device == 2 ? kPlayer2 : kPlayer1;
  // Edits `wanted` in place. A result of 0 or more is the other row involved, and the swap message
  // names it.
  const int other = rebind(wanted, actions, static_cast<std::size_t>(selected), bind_device(), control);
  std::string done = replaced(replaced(text("controls.rebind.bound"), "{action}", row_name(selected)), "{key}", label);
  if (other >= 0)
    done = replaced(replaced(text("controls.rebind.swapped"), "{key}", label), "{other}", row_name(other));
  store(wanted, done);
}

// Restores the current device's part alone: keys for the keyboard, or the pad entries of the
// player whose number matches the pad. Resetting pad 2 leaves pad 1 and the keys untouched.
void RebindControls::reset() {
  auto& player = engine().service<PlayerBindings>();
  const Bindings& game = player.game();
  Bindings wanted = player.bindings();
  const int pad_player = device;
  for (ButtonBinding& b : wanted.buttons) {
    const ButtonBinding* g = game.button(b.name);
    // A binding the game's own set does not have stays as it is.
    if (g == nullptr) continue;
    if (device == 0)
      b.keys = g->keys;
    else if (b.player == pad_player)
      b.pad = g->pad;
  }
  for (AxisBinding& a : wanted.axes) {
    const AxisBinding* g = game.axis(a.name);
    if (g == nullptr) continue;
    if (device == 0) {
      a.keys = g->keys;
    } else if (a.player == pad_player) {
      // A pad can drive an axis by stick or by buttons, so both lists go back together.
      a.pad_axes = g->pad_axes;
      a.pad_buttons = g->pad_buttons;
    }
  }
  store(wanted, text(device == 0 ? "controls.rebind.reset_keys" : "controls.rebind.reset_pad"));
}

void RebindControls::store(const Bindings& wanted, const std::string& done) {
  auto& player = engine().service<PlayerBindings>();
  std::string error;
  if (player.store(wanted, error)) {
    // Input switches to the new bindings after they have been stored; on failure the old ones stay
    // in force.
    engine().service<InputDevices>().set_bindings(player.bindings());
    message_ = done;
  } else {
    message_ = text("controls.rebind.failed");
  }
  message_until_ = engine().time().time() + kMessageSeconds;
}

// An unknown language falls back to English, so messages and hints still have a text to look up.
std::string RebindControls::text(std::string_view key) const {
  return game_text(engine(), key, language_of(lang_number).value_or(Language::english));
}

std::string RebindControls::shown_label(std::string_view label) const {
  return label_in(engine(), label, language_of(lang_number).value_or(Language::english));
}

std::string RebindControls::row_name(int row) const {
  // Text keys count from 1: row 2 reads "controls.action3".
  std::string name = text("controls.action" + std::to_string(row + 1));
  // Two rows share "Walk, Hang on": the keys tell them apart.
  if (row == 2 || row == 3) name += " (" + text(row == 2 ? "controls.rebind.left" : "controls.rebind.right") + ")";
  return name;
}

// The cell shows the content's text while the row keeps the game's binding.
std::string RebindControls::cell_label(int row) const {
  const auto& player = engine().service<PlayerBindings>();
  const BindDevice d = bind_device();
  const std::vector<int> now = controls_of(player.bindings(), action(row), d);
  // The empty string tells show() to keep the scene's text; a changed row with no control left
  // gives "-" instead.
  if (now == controls_of(player.game(), action(row), d)) return {};
  std::string out;
  // At most two controls are listed, joined by " / ", however many the row has.
  for (std::size_t i = 0; i < now.size() && i < 2; ++i) out += (i ? " / " : "") + label_of(now[i], d);
  return out.empty() ? "-" : out;
}

void RebindControls::show() {
  const bool keyboard = device == 0;
  for (int r = 0; r < kRows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (Text* name = names_[i].text) name->color = r == selected ? kSelected : names_[i].content_color;
    for (Cell* cell : {&keys_[i], &pads_[i]}) {
      if (cell->text == nullptr) continue;
      // True for the legend of the current device; both pads share the pad legend.
      const bool mine = (cell == &keys_[i]) == keyboard;
      std::string shown = cell->content_text;
      if (mine && rebindable(r)) {
        if (const std::string changed = cell_label(r); !changed.empty()) shown = changed;
      }
      if (mine && r == selected && waiting) shown = "?";
      // The "?" of a waiting row is shown as it is, without going through the label lookup.
      cell->text->text = shown == "?" ? shown : shown_label(shown);
      cell->text->color = mine && r == selected ? kSelected : cell->content_color;
    }
  }
  std::string line;
  // The wait prompt comes before a message, and a message before the hint, which returns once the
  // message's time is over.
  if (waiting) {
    line = replaced(text(keyboard ? "controls.rebind.wait_key" : "controls.rebind.wait_pad"), "{action}",
                    row_name(selected));
  } else if (!message_.empty() && engine().time().time() < message_until_) {
    line = message_;
  } else {
    line = text(keyboard ? "controls.rebind.hint_keys" : "controls.rebind.hint_pad");
    const Bindings& b = engine().service<PlayerBindings>().bindings();
    const ButtonBinding* submit = b.button("Submit");
    // Fallback names, replaced by the first control bound to "Submit" on the current device if
    // there is one.
    std::string confirm = keyboard ? "Enter" : "A";
    if (submit && keyboard && !submit->keys.empty()) confirm = key_label(KeyChord{submit->keys.front().key});
    if (submit && !keyboard && !submit->pad.empty()) confirm = pad_label(submit->pad.front());
    line = replaced(line, "{confirm}", shown_label(confirm));
    const ButtonBinding* back = b.button("XboxB");
    line = replaced(line, "{back}", shown_label(back && !back->pad.empty() ? pad_label(back->pad.front()) : "B"));
  }
  show_text(Prompt, line);
}

}  // namespace torvund
