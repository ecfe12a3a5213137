#pragma once

// What the two ways into a dialogue share (the mage's own contact and a trigger volume before
// it): when a panel may open, and opening it.

#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class Engine;

// Time running at scale exactly 1, and no dialogue, pause or game-over copy in the scene. A
// menu copy still there at scale 1 is one that resumed and waits for its removal: a panel
// opened then would share the press that closes it with that menu (a second continue spent).
bool may_open_dialog(const Engine& engine);

// Copies `panel` under `canvas` with the panel's own layout (its copy is "NPCDialog(Clone)")
// and stops time. Without a copy (no template) time runs on: nothing could resume it.
SceneObject* open_dialog(Engine& engine, const TemplateRef& panel, SceneObject* canvas);

}  // namespace torvund
