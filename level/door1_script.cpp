/*
 * Shows a door's sign while the hero is near it. first_frame stores references to the hero and the
 * sign, and every_frame measures the distance and switches the sign.
 */
#include "level/door1_script.hpp"

#include "game_kit/tags.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {
constexpr std::string_view kSign = "go_letrero";  // the door's sign, this component's alone
}  // namespace

void Door1Script::describe(FieldList<Door1Script>& f) {
  f.add("otherP", &Door1Script::otherP)
      .add("ObjDesactivate", &Door1Script::ObjDesactivate)
      .add("dist", &Door1Script::dist);
}

void Door1Script::first_frame() {
  otherP = engine().world().find_with_tag(tags::kPlayer);
  ObjDesactivate = engine().find(kSign);
  if (SceneObject* sign = ObjDesactivate.get()) sign->set_active(false);
}

void Door1Script::every_frame() {
  const SceneObject* hero = otherP.get();
  SceneObject* sign = ObjDesactivate.get();
  // With either object missing, dist and the sign stay as they were.
  if (hero == nullptr || sign == nullptr) return;
  const Vec3 h = hero->position();
  const Vec3 d = object().position();
  // Depth is left out; a hero 3 across and 4 up from the door gives 5, which is not below the
  // limit.
  dist = Vec2{h.x - d.x, h.y - d.y}.length();
  sign->set_active(dist < kShowBelow);
}

}  // namespace torvund
