#pragma once

#include <string_view>

#include "effects/parpadeo.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The character the hero meets and talks to, "NPC_mage": no movement, no hit points, no
// reaction to attacks. A hero walking into it while time runs at scale 1 opens the dialogue
// panel `dialog_npc` under "Canvas" (its copy "NPCDialog(Clone)") and stops time; it talks
// once. Die, called when the dialogue closes, blinks its sprite five times (0.5 s, in scaled
// time) and removes it.
//
// A dying character talks no more, and no panel opens while another dialogue or a menu copy
// is there (see may_open_dialog): the trigger before the mage may have opened the talk, and
// the hero still walks into the mage during its blink.
class NPCMovement : public Component {
 public:
  static constexpr std::string_view kTypeName = "NPCMovement";
  static constexpr int kBlinks = 5;
  static constexpr float kBlinkStep = 0.05f;
  static constexpr float kRemoveAfter = 0.5f;

  ObjectRef canvas;  // "Canvas", found on the first frame
  TemplateRef dialog_npc;
  Ref<Parpadeo> flashing;
  int veces = 1;  // 1 until the dialogue has been opened once

  static void describe(FieldList<NPCMovement>& f);
  NPCMovement();

  void first_frame() override;
  void contact_begin(const Contact& c) override;

  void Die();
};

}  // namespace torvund
