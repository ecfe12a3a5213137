#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A magic block, of one of three kinds: cast by the hero (counts down from its second
// frame), a world block (never counts), or a poison block (counts only while a hero stands
// on it, and keeps its count when the hero steps off). The count goes up 0.5 every
// `Interval` while `Activado`; at 3 the animation parameter "Activado" is set, and the end
// of that animation is expected to call Desaparecer.
//
// The kind flags are exclusive: the first set in the order Torvund, Mundo, Poison wins and
// the others are cleared every frame.
class MagicBlocks : public Component {
 public:
  static constexpr std::string_view kTypeName = "MagicBlocks";

  bool MagicBlockTorvund = false;
  bool MagicBlockMundo = false;
  bool MagicBlockPoison = false;
  bool Activado = false;  // the countdown runs
  float limit_t = 0.0f;   // elapsed countdown, in steps of 0.5
  Cooldown timer;         // the next step
  float Interval = 0.5f;

  static void describe(FieldList<MagicBlocks>& f);
  MagicBlocks();

  void first_frame() override;
  void every_frame() override;
  void contact_stay(const Contact& contact) override;
  void contact_end(const Contact& contact) override;

  // Takes the block out of the scene; called by the end of its "Activado" animation.
  void Desaparecer();

 private:
  void count_down();
  void keep_one_kind();

  Ref<Animator> animator_;
};

}  // namespace torvund
