#pragma once

#include <string_view>

#include "platform/render/sprite_name.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// The crystals held, on "Talismanes". The count is game-wide (it opens locks in later
// stages), shown as one of four sprites on the own Image or else SpriteRenderer, copied into
// `PublicCristales` every frame for the locks, and emptied while a victory screen is up.
class CristalSystem : public Component {
 public:
  static constexpr std::string_view kTypeName = "CristalSystem";

  // Crystals held, game-wide; 0..3 are shown, any other count shows the sprite for 0. The
  // title menu sets it to 0 for a new game.
  static inline int Cristales = 0;

  int PublicCristales = 0;  // copy of Cristales, refreshed every frame
  int addCristal = 0;       // what CristalSelector makes the count
  SpriteName Cristal0;
  SpriteName Cristal1;
  SpriteName Cristal2;
  SpriteName Cristal3;

  static void describe(FieldList<CristalSystem>& f);
  CristalSystem();

  void every_frame() override;

  // Cristales = addCristal: a crystal sets the count to its own number, it does not add one.
  void CristalSelector();

 private:
  void show(const SpriteName& sprite);
};

}  // namespace torvund
