#pragma once

#include <string_view>

#include "game_state/life_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The road of the motorcycle stage: every frame its texture (material slot 0 of its own
// renderer) slides along v by `speed`, then `speed` is set for the next frame: 0 while the
// hero is dead or the pause or game-over menu ("MenuPause(Clone)", "MenuGameOver(Clone)")
// stands, else 0.08. So the road still steps on the frame a menu appears and moves again on
// the second frame after it goes. Counted per frame: the road assumes 60 frames a second.
class CaminoStage : public Component {
 public:
  static constexpr std::string_view kTypeName = "CaminoStage";
  static constexpr float kRoadSpeed = 0.08f;

  Ref<SpriteRenderer> CaminoRender;
  float rollroad = 0.0f;
  float speed = kRoadSpeed;
  Ref<LifeSystem> c_LifeSystem;

  static void describe(FieldList<CaminoStage>& f);

  void first_frame() override;
  void every_frame() override;

 private:
  bool held() const;
};

}  // namespace torvund
