/*
 * Sets texts, pictures and visibility on user interface objects that may be missing. The show_text
 * overloads for references unwrap them and end in the pointer one, which does the null check.
 */
#include "game_kit/ui_text.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"

namespace torvund {

Text* text_of(const ObjectRef& object) {
  SceneObject* o = object.get();
  return o != nullptr ? o->get<Text>() : nullptr;
}

void show_text(Text* text, std::string value) {
  if (text != nullptr) text->set_text(std::move(value));
}

void show_text(const Ref<Text>& text, std::string value) { show_text(text.get(), std::move(value)); }

void show_text(const ObjectRef& object, std::string value) { show_text(text_of(object), std::move(value)); }

void set_shown(const ObjectRef& object, bool shown) {
  if (SceneObject* o = object.get()) o->set_active(shown);
}

// An object with both components changes only its Image; one with neither is left as it is.
void show_sprite(SceneObject& object, const SpriteName& sprite) {
  if (auto* image = object.get<Image>()) {
    image->sprite = sprite;
  } else if (auto* renderer = object.get<SpriteRenderer>()) {
    renderer->sprite = sprite;
  }
}

}  // namespace torvund
