/*
 * Tracks which magic objects are owned, shows their icons and turns the combination into a magic
 * level that selects the shots. Each frame runs in a fixed order: the selected object is marked,
 * the icons follow the flags, then the level is recomputed from the flags and its own previous
 * value. The flags are static, so all instances share them, while the level belongs to one
 * instance.
 */
#include "pickups/magic_objects_system.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"

namespace torvund {

void MagicObjectsSystem::describe(FieldList<MagicObjectsSystem>& f) {
  f.add("ToolSel", &MagicObjectsSystem::ToolSel)
      .add("o_Powers", &MagicObjectsSystem::o_Powers)
      .add("icon1", &MagicObjectsSystem::icon1)
      .add("icon2", &MagicObjectsSystem::icon2)
      .add("icon3", &MagicObjectsSystem::icon3);
}

void MagicObjectsSystem::every_frame() {
  // ToolSel keeps its value, so this marks the same object again every frame: harmless.
  switch (ToolSel) {
    case kDagger: Daga = true; break;
    case kCauldron: Caldero = true; break;
    case kBook: Libro = true; break;
    default: break;
  }
  show_icon(icon1, Daga);
  show_icon(icon2, Caldero);
  show_icon(icon3, Libro);
  o_Powers = powers_for(Daga, Caldero, Libro, o_Powers);
}

int MagicObjectsSystem::powers_for(bool dagger, bool cauldron, bool book, int current) {
  // The tests run from the fullest combination down, because looser ones below would also match
  // it: cauldron || book holds for all three objects too.
  if (dagger && cauldron && book) return 4;
  if (cauldron && book) return 3;
  if (dagger && cauldron) return 1;
  // Dagger with book depends on which came first: starting from 0, dagger then book stays at 0,
  // while book then dagger stays at the 1 the book gave.
  if (dagger && book) return current;
  if (cauldron || book) return 1;
  if (dagger) return 0;
  return current;
}

void MagicObjectsSystem::show_icon(const ObjectRef& icon, bool owned) {
  SceneObject* o = icon.get();
  if (o == nullptr) return;
  if (auto* image = o->get<Image>()) image->set_enabled(owned);
  if (auto* renderer = o->get<SpriteRenderer>()) renderer->set_enabled(owned);
}

int shot_level_for(int o_Powers) {
  switch (o_Powers) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    default: return 0;
  }
}

void choose_shot_templates(int o_Powers, TemplateRef& left, TemplateRef& right,  //
                           const TemplateRef& left2, const TemplateRef& right2,  //
                           const TemplateRef& left3, const TemplateRef& right3,  //
                           const TemplateRef& left4, const TemplateRef& right4) {
  switch (shot_level_for(o_Powers)) {
    case 2:
      left = left2;
      right = right2;
      break;
    case 3:
      left = left3;
      right = right3;
      break;
    case 4:
      left = left4;
      right = right4;
      break;
    default: break;
  }
}

}  // namespace torvund
