#pragma once

#include <string_view>

#include "platform/animation/animator.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class Platformer2DUserControl;
class PlatformerCharacter2D;

// The walking hero's hair: shown only for the female look ("Gender_bool" 1), and its
// animation follows the hero's casting, crouching and death whether shown or not.
class HairScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "HairScript";

  int PlayerGender = 0;
  Ref<Animator> Hair_an;
  Ref<Platformer2DUserControl> Hair_states;
  Ref<PlatformerCharacter2D> Hair_states2;
  int Hs1 = 0;
  int Hs2 = 0;

  static void describe(FieldList<HairScript>& f);
  void first_frame() override;
  void every_frame() override;
};

}  // namespace torvund
