#pragma once

#include <string>

#include "platform/render/sprite_name.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace torvund {

// Writing into the user interface's text widgets and pictures. A missing widget or object
// shows nothing: a screen whose content lacks a text goes on without it.

// The text widget on a scene object, or null.
Text* text_of(const ObjectRef& object);

void show_text(Text* text, std::string value);
void show_text(const Ref<Text>& text, std::string value);
// Into the text widget of `object`.
void show_text(const ObjectRef& object, std::string value);

// Shows or hides a whole object (an icon, a legend).
void set_shown(const ObjectRef& object, bool shown);

// Shows `sprite` on the object's Image, or else on its SpriteRenderer (a HUD counter drawn on
// the canvas or in the world).
void show_sprite(SceneObject& object, const SpriteName& sprite);

}  // namespace torvund
