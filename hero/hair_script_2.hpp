#pragma once

#include <string_view>

#include "platform/animation/animator.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class MotoPlayer;

// The rider's hair on the motorcycle: shown only for the female look ("Gender_bool" 1; any
// other value but 0 leaves the sprite as content set it), and its animation follows the
// rider whether shown or not: "life" while alive, "Death" while dead.
class HairScript2 : public Component {
 public:
  static constexpr std::string_view kTypeName = "HairScript2";

  int PlayerGender = 0;
  Ref<Animator> Hair_an;
  Ref<MotoPlayer> Hair_states;  // that of "PlayerMoto", taken on the first frame
  int Hs1 = 0;

  static void describe(FieldList<HairScript2>& f);
  void first_frame() override;
  void every_frame() override;
};

}  // namespace torvund
