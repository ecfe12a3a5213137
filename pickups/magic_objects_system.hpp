#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The three magic objects, on "MagicObjectSystem". Owning the dagger, cauldron or book is
// game-wide and never undone; the pickups only say which one is being taken (`ToolSel`).
// Every frame the owned objects are marked, their icons shown (each icon object's Image or
// SpriteRenderer switched on or off) and the magic level `o_Powers` derived from the
// combination owned. The hero's input reads `o_Powers` to pick its shots
// (choose_shot_templates below).
class MagicObjectsSystem : public Component {
 public:
  static constexpr std::string_view kTypeName = "MagicObjectsSystem";

  // What ToolSel means; any other value takes nothing.
  static constexpr int kDagger = 0;
  static constexpr int kCauldron = 1;
  static constexpr int kBook = 2;
  static constexpr int kNone = 3;

  static inline bool Daga = false;
  static inline bool Caldero = false;
  static inline bool Libro = false;

  int ToolSel = kNone;  // the object being taken
  int o_Powers = 0;     // the magic level index; see choose_shot_templates
  ObjectRef icon1;      // dagger
  ObjectRef icon2;      // cauldron
  ObjectRef icon3;      // book

  static void describe(FieldList<MagicObjectsSystem>& f);

  void every_frame() override;

  // The magic level index for the objects owned; `current` where the combination leaves it
  // (none owned, or dagger and book alone).
  static int powers_for(bool dagger, bool cauldron, bool book, int current);

 private:
  static void show_icon(const ObjectRef& icon, bool owned);
};

// Which raised shot level a magic level index selects: 1 gives level 2, 2 level 3, 3 level 4.
// Any other index (0, and 4 with all three objects) gives 0: keep the shots last chosen.
int shot_level_for(int o_Powers);

// The hero input's choice of its current shot pair (`left`, `right`, the level-1 templates
// until the first rise) from the raised pairs of levels 2 to 4, by the magic level index.
// An index that selects no level leaves the current pair as it is.
void choose_shot_templates(int o_Powers, TemplateRef& left, TemplateRef& right,  //
                           const TemplateRef& left2, const TemplateRef& right2,  //
                           const TemplateRef& left3, const TemplateRef& right3,  //
                           const TemplateRef& left4, const TemplateRef& right4);

}  // namespace torvund
