/*
 * Places a copy of a template, keeping the template's own rotation, or a default Quat without a
 * description.
 */
#include "game_kit/spawn.hpp"

#include "platform/content/object_desc.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

SceneObject* spawn(Engine& engine, const TemplateRef& what, Vec3 at) {
  const Quat own = what.desc() != nullptr ? what.desc()->rotation : Quat{};
  return engine.instantiate(what, at, own);
}

}  // namespace torvund
