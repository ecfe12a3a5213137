#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A trigger volume that starts a dialogue: a hero entering it while time runs at scale 1
// opens the panel `dialog_npc` under "Canvas" (its copy "NPCDialog(Clone)"), stops time and
// removes the trigger's own object. Entered while the game is stopped or slowed, while
// another dialogue or a menu copy is there (may_open_dialog), it stays for a later entry.
// The panel's Close_Conversation resumes the game.
class Comundialog_switch : public Component {  // NOLINT(readability-identifier-naming): content's name
 public:
  static constexpr std::string_view kTypeName = "Comundialog_switch";

  TemplateRef dialog_npc;  // the dialogue box, "NPCDialog"

  static void describe(FieldList<Comundialog_switch>& f);

  void first_frame() override;
  void trigger_begin(const TriggerContact& c) override;

 private:
  ObjectRef canvas;  // NOLINT(readability-identifier-naming): content's name, "Canvas" found on the first frame
  int veces = 1;     // NOLINT(readability-identifier-naming): content's name, 1 until the dialogue has been shown
};

}  // namespace torvund
