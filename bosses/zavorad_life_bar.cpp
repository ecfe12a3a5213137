/*
 * Shows a boss's hit points by swapping the picture on its own object. Creation hides it, the
 * first frame looks for the tagged boss and reveals the bar, and after_frame copies the value,
 * picks the picture and ends the bar at zero. `Life` holds the last value read, which stands when
 * the boss can no longer be found.
 */
#include "bosses/zavorad_life_bar.hpp"

#include <string>

#include "bosses/boss_life.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/ui_text.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/ui/image.hpp"

namespace torvund {
namespace {

using Picture = SpriteName ZavoradLifeBar::*;
// The index is the hit points shown, so the order matters; describe also builds the field names
// from it, index 7 giving "Life7".
constexpr std::array<Picture, ZavoradLifeBar::kPictures> kPictureFields{
    &ZavoradLifeBar::Life0,  &ZavoradLifeBar::Life1,  &ZavoradLifeBar::Life2,  &ZavoradLifeBar::Life3,
    &ZavoradLifeBar::Life4,  &ZavoradLifeBar::Life5,  &ZavoradLifeBar::Life6,  &ZavoradLifeBar::Life7,
    &ZavoradLifeBar::Life8,  &ZavoradLifeBar::Life9,  &ZavoradLifeBar::Life10, &ZavoradLifeBar::Life11,
    &ZavoradLifeBar::Life12, &ZavoradLifeBar::Life13, &ZavoradLifeBar::Life14, &ZavoradLifeBar::Life15,
    &ZavoradLifeBar::Life16, &ZavoradLifeBar::Life17, &ZavoradLifeBar::Life18, &ZavoradLifeBar::Life19,
    &ZavoradLifeBar::Life20,
};

}  // namespace

void ZavoradLifeBar::describe(FieldList<ZavoradLifeBar>& f) {
  for (int i = 0; i < kPictures; ++i) f.add("Life" + std::to_string(i), kPictureFields[static_cast<size_t>(i)]);
  f.add("Life", &ZavoradLifeBar::Life).add("BossDetected", &ZavoradLifeBar::BossDetected);
}

void ZavoradLifeBar::created() { show(false); }

void ZavoradLifeBar::first_frame() {
  SceneObject* boss = engine().world().find_with_tag(tags::kBoss);
  // Without a boss `Life` keeps its starting value, and at the default 0 after_frame removes the
  // bar.
  if (boss == nullptr) return;
  BossDetected = boss;
  show(true);
}

void ZavoradLifeBar::after_frame() {
  if (const BossLife* b = boss()) Life = b->boss_life();
  // Also guards the table lookup: 20 is the last valid index, 21 would read past the end.
  if (Life > kPictures - 1) return;
  SceneObject& self = object();
  if (Life >= 1) {
    show_sprite(self, picture(Life));
    return;
  }
  show_sprite(self, picture(0));
  engine().remove(&self);
}

const SpriteName& ZavoradLifeBar::picture(int life) const { return this->*kPictureFields[static_cast<size_t>(life)]; }

const BossLife* ZavoradLifeBar::boss() const {
  SceneObject* b = BossDetected.get();
  return b != nullptr ? b->get<BossLife>() : nullptr;
}

void ZavoradLifeBar::show(bool shown) {
  SceneObject& self = object();
  if (auto* image = self.get<Image>()) {
    image->set_enabled(shown);
  } else if (auto* renderer = self.get<SpriteRenderer>()) {
    renderer->set_enabled(shown);
  }
}

}  // namespace torvund
