#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The controls screen's texts in the language read on the first frame, written every frame
// into the text widgets of `Titulo` and `accion1`..`accion10`. Another language leaves them
// as content gave them.
class ControlTraduction : public Component {
 public:
  static constexpr std::string_view kTypeName = "ControlTraduction";

  int lang_number = 0;
  ObjectRef Titulo;
  ObjectRef accion1;
  ObjectRef accion2;
  ObjectRef accion3;
  ObjectRef accion4;
  ObjectRef accion5;
  ObjectRef accion6;
  ObjectRef accion7;
  ObjectRef accion8;
  ObjectRef accion9;
  ObjectRef accion10;  // the second player's row

  static void describe(FieldList<ControlTraduction>& f);

  void first_frame() override;
  void every_frame() override;
};

}  // namespace torvund
