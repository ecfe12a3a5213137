#include "game_state/control_traduction.hpp"

#include <array>

#include "game_state/game_settings.hpp"
#include "platform/ui/text.hpp"

namespace torvund {
namespace {

struct Line {
  ObjectRef ControlTraduction::*widget;
  const char* spanish;
  const char* english;
};

constexpr std::array<Line, 10> kLines{{
    {&ControlTraduction::Titulo, "CONTROLES", "CONTROLS"},
    {&ControlTraduction::accion1, "Entrar, Activar", "Enter, Active"},
    {&ControlTraduction::accion2, "Agachar", "Crouch"},
    {&ControlTraduction::accion3, "Caminar, Aferrar", "Walk, Hang on"},
    {&ControlTraduction::accion4, "Caminar, Aferrar", "Walk, Hang on"},
    {&ControlTraduction::accion5, "Saltar, Aceptar", "Jump, Accept"},
    {&ControlTraduction::accion6, "Atras, Salir", "Cancel"},
    {&ControlTraduction::accion7, "Magia", "Magic"},
    {&ControlTraduction::accion8, "Bloques Magicos", "Magic Blocks"},
    {&ControlTraduction::accion9, "Empezar, Pausar", "Start, Pause"},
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
      .add("accion9", &ControlTraduction::accion9);
}

void ControlTraduction::first_frame() { lang_number = read_setting(engine(), kLanguageSetting); }

void ControlTraduction::every_frame() {
  if (lang_number != kSpanish && lang_number != kEnglish) return;
  for (const Line& line : kLines) {
    SceneObject* object = (this->*line.widget).get();
    Text* text = object ? object->get<Text>() : nullptr;
    if (text != nullptr) text->set_text(lang_number == kSpanish ? line.spanish : line.english);
  }
}

}  // namespace torvund
