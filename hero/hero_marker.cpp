#include "hero/hero_marker.hpp"

#include "game_kit/well_known.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void HeroMarker::describe(FieldList<HeroMarker>& f) { f.add("OnlyWithTwoHeroes", &HeroMarker::OnlyWithTwoHeroes); }

void HeroMarker::after_frame() {
  SpriteRenderer* sprite = object().get<SpriteRenderer>();
  if (sprite == nullptr) return;
  // The hero mirrors its children when it turns; mirroring the sprite again undoes that.
  sprite->flip_x = object().lossy_scale().x < 0.0f;
  if (OnlyWithTwoHeroes) sprite->set_enabled(exists(engine(), known::kSecondHero));
}

}  // namespace torvund
