#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "game_state/control_ost.hpp"
#include "platform/render/sprite_name.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The hero's lives on "Heart_Torvund", shown as a heart sprite (its Image, or else its
// SpriteRenderer). Every loss of lives goes through LostLife, every gain through RecoverLife;
// the two share one 0.5 s cool-down. Losing the last life raises Dead, plays the death music
// and, 3 s later, opens the game-over menu under the canvas, once per death (`openmenu`
// guards it until the game-over menu's continue sets it back to 1).
class LifeSystem : public Component {
 public:
  static constexpr std::string_view kTypeName = "LifeSystem";

  // Lives left, game-wide: 0..3 when shown; above 3 is cut to 3 every frame; 0 or below is
  // death.
  static inline int lifeNumbers = 3;

  SpriteName Life0;
  SpriteName Life1;
  SpriteName Life2;
  SpriteName Life3;
  bool Dead = false;
  float shotInterval = 0.5f;
  Cooldown shootTime;
  float openmenu = 1.0f;
  TemplateRef MenuGameOver;
  ObjectRef canvas;
  Ref<ControlOST> MusicScript;  // that of "ControlMusic", found when created

  static void describe(FieldList<LifeSystem>& f);
  LifeSystem();

  void created() override;
  void every_frame() override;

  // Takes `restLife` lives, if at least one is left and the cool-down is over.
  void LostLife(int restLife);
  // Gives `revive` lives, if at most two are left and the cool-down is over.
  void RecoverLife(int revive);
  // Copies the game-over menu under the canvas, keeping the menu's own local placement.
  void MyDead();

 private:
  void show(const SpriteName& sprite);
};

}  // namespace torvund
