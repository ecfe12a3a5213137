#pragma once

#include <string_view>

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// Makes the object's sprite blink between white and transparent white, for the hurt hero, its
// hair, the rider and a dying character. Callers start the sequence on this component so it
// ends with this object: `p->start(p->Flash(5, 0, 0.05f))`.
class Parpadeo : public Component {
 public:
  static constexpr std::string_view kTypeName = "Parpadeo";

  Ref<SpriteRenderer> mySprite;  // taken from the own object when created

  static void describe(FieldList<Parpadeo>& f);
  void created() override;

  // `nTimes` visible/transparent pairs of `intervalTime` each, then white. `time` is unused.
  // Each run counts down its own copy of `nTimes`; overlapping runs interleave. With
  // "ReducedFlashing" the sprite stays half transparent for the same time instead.
  Sequence Flash(int nTimes, float time, float intervalTime);
  // Flash(5, 0, 0.05), started here.
  void Damage();
};

// The sprite blink shared by Parpadeo and AutoParpadeo: `on` then `off`, `n` times, then white.
Sequence blink_sprite(Ref<SpriteRenderer> sprite, int n, float interval, Color on = {1, 1, 1, 1},
                      Color off = {1, 1, 1, 0});

}  // namespace torvund
