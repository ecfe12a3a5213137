#pragma once

#include <string_view>

#include "effects/fade_in.hpp"
#include "game_kit/tags.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// What the doors and the mausoleum entrance share. On the first frame they look up the
// overlay "FadeInScreen" with its FadeIn and the first "Player"-tagged object with its body.
// Leaving freezes that body in place (position frozen on x and y, rotation free, exactly),
// starts `fadeOUT` on the overlay and the component's own `CambioScena`, once: `S1` is
// cleared then and never set again. What is missing is left out; the rest still happens.
class SceneExit : public Component {
 public:
  bool S1 = true;  // the exit has not been taken yet
  ObjectRef fadescreen;
  Ref<FadeIn> FadeFX;
  ObjectRef otherP;
  Ref<Body> P_rig;

  void first_frame() override;

 protected:
  static bool is_player(const SceneObject* other) { return is_hero(other); }
  void freeze_hero();
  // Starts the fade and `scene_change`, if the exit has not been taken yet.
  void leave(Sequence scene_change);

  template <class C>
  static void describe_exit(FieldList<C>& f) {
    f.add("S1", &C::S1)
        .add("fadescreen", &C::fadescreen)
        .add("FadeFX", &C::FadeFX)
        .add("otherP", &C::otherP)
        .add("P_rig", &C::P_rig);
  }
};

}  // namespace torvund
