#pragma once

#include <string_view>

#include "enemies/npc_movement.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "ui/stopped_time_menu.hpp"

namespace torvund {

// The dialogue panel's close, on the template "NPCDialog": the Space key or "XboxA" pressed
// while time stands still plays `Sound_next`, restores the time scale to 1, makes the mage
// "NPC_mage" blink and vanish (its Die) and removes "NPCDialog(Clone)" 0.2 s later.
//
// Time stands still, so it counts frames, as the stopped-time menus do: presses in the first
// 50 frames of the panel are not taken, or the jump that carried the hero into the mage would
// close the panel before a word of it is read. It closes once: a pause or game-over menu
// copy that stops time during the 0.2 s owns the presses then, and a second close would set
// time running under that menu. It answers after the update pass (after_frame), as those
// menus do, so the stage's Pause trigger never sees the time scale it restores.
class Close_Conversation : public Component {  // NOLINT(readability-identifier-naming): content's name
 public:
  static constexpr std::string_view kTypeName = "Close_Conversation";
  static constexpr float kRemoveAfter = 0.2f;

  ObjectRef NPC;               // "NPC_mage", found on the first frame
  Ref<NPCMovement> NPCscript;  // its NPCMovement
  SoundClip Sound_next;
  Ref<AudioSource> FXNext;
  float shotInterval = 0.5f;  // timer units (0.01 a frame) before the first close

  static void describe(FieldList<Close_Conversation>& f);

  void created() override;
  void first_frame() override;
  void after_frame() override;

  float Timer() const { return clock_.timer(); }
  float shootTime() const { return clock_.ready_at(); }
  bool closed() const { return closed_; }

 private:
  void close();

  screens::FrameClock clock_;  // `Timer` and `shootTime`
  bool closed_ = false;
};

}  // namespace torvund
