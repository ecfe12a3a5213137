/*
 * Scrolls the road by adding up an offset each frame and writing it to the material, with the hold
 * check choosing the next step.
 */
#include "level/camino_stage.hpp"

#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void CaminoStage::describe(FieldList<CaminoStage>& f) {
  f.add("CaminoRender", &CaminoStage::CaminoRender)
      .add("rollroad", &CaminoStage::rollroad)
      .add("speed", &CaminoStage::speed)
      .add("c_LifeSystem", &CaminoStage::c_LifeSystem);
}

void CaminoStage::first_frame() {
  CaminoRender = object().get<SpriteRenderer>();
  c_LifeSystem = find(engine(), known::kHeart);
}

bool CaminoStage::held() const {
  const LifeSystem* lives = c_LifeSystem.get();
  // With no life counter found the hero counts as alive, and the menus alone can hold the road.
  return (lives != nullptr && lives->Dead) || pause_or_game_over_open(engine());
}

void CaminoStage::every_frame() {
  // Two steps at 0.08 take the offset from 0 to -0.16.
  rollroad -= speed;
  if (SpriteRenderer* road = CaminoRender.get()) road->material(0).offset = {0.0f, rollroad};
  speed = held() ? 0.0f : kRoadSpeed;
}

}  // namespace torvund
