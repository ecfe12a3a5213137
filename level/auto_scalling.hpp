#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "game_state/life_system.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// An object of the motorcycle road that comes at the viewer. With `Agrandar` it starts at
// scale 0 and grows by 0.06 (x and y) a frame until its x scale reaches `myScale` (so with
// `myScale` 1 it stops at 1.02 after 17 steps), while it falls toward the camera along its own
// axes ever faster: z speed -0.05 more and y speed -0.005 more every frame. Without `Agrandar`
// it shrinks the same way down to `myScale`. Its box collider is on while it is big (x scale
// over 0.9) and still in front (local z over 1); once it has come closer (local z in (-1, 1],
// x scale over 1) the collider goes off and the object is removed 0.8 s later. Everything
// holds while the hero is dead or the pause or game-over menu stands.
class AutoScalling : public Component {
 public:
  static constexpr std::string_view kTypeName = "AutoScalling";

  bool Agrandar = false;
  float myScale = 1.0f;

  static void describe(FieldList<AutoScalling>& f);

  void first_frame() override;
  void every_frame() override;

 private:
  bool held() const;
  bool step_allowed() const;
  void rescale(float step);

  float NivelScala = 0.06f;
  float shotInterval = 0.001f;
  Cooldown shootTime;
  float acercar = 0.0f;   // NOLINT(readability-identifier-naming): content's name
  float descenso = 0.0f;  // NOLINT(readability-identifier-naming): content's name
  Ref<BoxCollider> Col;
  Ref<LifeSystem> c_LifeSystem;
};

}  // namespace torvund
