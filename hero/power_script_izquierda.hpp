#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// A left-going magic shot: as PowerScriptderecha, with `speed` negated on its first frame so
// the push goes against the shot's right axis. The direction belongs to the template, not to
// the hero's mirroring.
class PowerScriptizquierda : public Component {
 public:
  static constexpr std::string_view kTypeName = "PowerScriptizquierda";

  float speed = 100.0f;  // the force of the one push, before it is negated

  static void describe(FieldList<PowerScriptizquierda>& f);

  void first_frame() override;
  void every_frame() override;
  void became_invisible() override;
};

}  // namespace torvund
