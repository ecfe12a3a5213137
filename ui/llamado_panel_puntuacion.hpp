#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The trigger at a stage's end: the first solid contact with an object tagged "Player" copies
// the victory panel `panelVictoria` under `canvas` (with the template's own layout) and
// removes the trigger's object. Only one panel per trigger: two heroes, or two colliders of
// one hero, touching in the same step still make one.
class LlamadoPanelPuntuacion : public Component {
 public:
  static constexpr std::string_view kTypeName = "LlamadoPanelPuntuacion";

  TemplateRef panelVictoria;
  ObjectRef canvas;

  static void describe(FieldList<LlamadoPanelPuntuacion>& f);

  void contact_begin(const Contact& contact) override;

 private:
  bool called_ = false;
};

}  // namespace torvund
