#pragma once

#include <string>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace torvund {

// Writing into the user interface's text widgets. A missing widget or object shows nothing:
// a screen whose content lacks a text goes on without it.

// The text widget on a scene object, or null.
Text* text_of(const ObjectRef& object);

void show_text(Text* text, std::string value);
void show_text(const Ref<Text>& text, std::string value);
// Into the text widget of `object`.
void show_text(const ObjectRef& object, std::string value);

// Shows or hides a whole object (an icon, a legend).
void set_shown(const ObjectRef& object, bool shown);

}  // namespace torvund
