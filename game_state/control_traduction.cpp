/*
 * Fills the controls screen from a table that pairs each widget field with a text key. The
 * language number is read from the settings once, on the first frame; each later frame turns it
 * into a language and walks the table, showing one text per row.
 */
#include "game_state/control_traduction.hpp"

#include <array>

#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_state/game_settings.hpp"

namespace torvund {
namespace {

// Each widget and the key of its text.
struct Line {
  // A pointer to member, not to an object, so one constant table serves every instance; this->*
  // picks the instance's own widget.
  ObjectRef ControlTraduction::*widget;
  std::string_view key;
};

// Keep the size equal to the rows: a spare element would hold a null member pointer, which
// every_frame would then dereference.
constexpr std::array<Line, 11> kLines{{
    {&ControlTraduction::Titulo, "controls.title"},
    {&ControlTraduction::accion1, "controls.action1"},
    {&ControlTraduction::accion2, "controls.action2"},
    {&ControlTraduction::accion3, "controls.action3"},
    {&ControlTraduction::accion4, "controls.action4"},
    {&ControlTraduction::accion5, "controls.action5"},
    {&ControlTraduction::accion6, "controls.action6"},
    {&ControlTraduction::accion7, "controls.action7"},
    {&ControlTraduction::accion8, "controls.action8"},
    {&ControlTraduction::accion9, "controls.action9"},
    {&ControlTraduction::accion10, "controls.action10"},
}};

}  // namespace

void ControlTraduction::describe(FieldList<ControlTraduction>& f) {
  f.add("lang_number", &ControlTraduction::lang_number)
      .add("Titulo", &ControlTraduction::Titulo)
      .add("accion1", &ControlTraduction::accion1)
      .add("accion2", &ControlTraduction::accion2)
      .add("accion3", &ControlTraduction::accion3)
      .add("accion4", &ControlTraduction::accion4)
      .add("accion5", &ControlTraduction::accion5)
      .add("accion6", &ControlTraduction::accion6)
      .add("accion7", &ControlTraduction::accion7)
      .add("accion8", &ControlTraduction::accion8)
      .add("accion9", &ControlTraduction::accion9)
      .add("accion10", &ControlTraduction::accion10);
}

// A language stored after this point is not picked up by this instance.
void ControlTraduction::first_frame() { lang_number = read_setting(engine(), kLanguageSetting); }

void ControlTraduction::every_frame() {
  const std::optional<Language> language = language_of(lang_number);
  if (!language) return;
  for (const Line& line : kLines) show_text(this->*line.widget, game_text(engine(), line.key, *language));
}

}  // namespace torvund
