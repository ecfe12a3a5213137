#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class LifeSystem;
class Parpadeo;

// A solid hazard that hurts the hero on its own: every contact step with a "Player" restarts
// the hero's blink, and at most every 0.5 s it takes `restLife` lives.
class HurtPoint : public Component {
 public:
  static constexpr std::string_view kTypeName = "HurtPoint";

  int restLife = 1;
  float shotInterval = 0.5f;
  Cooldown shootTime;
  ObjectRef Jugador;  // "Torvund_player", else "PlayerMoto"
  Ref<LifeSystem> varVidas;

  static void describe(FieldList<HurtPoint>& f);
  void created() override;
  void first_frame() override;
  void contact_begin(const Contact& c) override { hit(c); }
  void contact_stay(const Contact& c) override { hit(c); }

 private:
  void hit(const Contact& c);
  Ref<Parpadeo> blink_;
};

}  // namespace torvund
