#pragma once

#include <string_view>

#include "game_kit/tags.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// What the carrying platforms share. When a solid contact with a "Player"-tagged object
// begins, `MakeChild` makes the hero "Torvund_player" (whichever hero touched) a child of the
// platform, keeping its world placement, so it moves and turns with the platform; its body is
// carried along by the engine. When such a contact ends, `ReleaseChild` detaches it again.
//
// ReleaseChild only lets go of a hero this platform holds: stepping from one platform onto
// the next, the new contact begins before the old one ends, and the old platform must not
// take the hero off the new one.
//
// Each platform says when it looks the hero up (find_player()); a contact that arrives before
// the platform's first frame (the first frame's physics runs before it) looks it up then, as
// the hero is already there.
class HeroCarrier : public Component {
 public:
  ObjectRef player;  // the hero "Torvund_player"

  void MakeChild();
  void ReleaseChild();

  void contact_begin(const Contact& contact) override;
  void contact_end(const Contact& contact) override;

 protected:
  HeroCarrier();

  void find_player();
  // `other` is null once that side has gone.
  static bool is_player(const SceneObject* other) { return is_hero(other); }

  template <class C>
  static void describe_carrier(FieldList<C>& f) {
    f.add("player", &C::player);
  }
};

}  // namespace torvund
