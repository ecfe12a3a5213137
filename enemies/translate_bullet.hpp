#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "game_state/life_system.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The ordinary enemy bullet: it flies straight along `m_direction` at `speed`, takes
// `restLife` lives from the hero it touches, and goes on touching the hero, a wall or the
// ground, when no camera sees it any more, or one second after its first frame. The bullet
// template needs a dynamic body without gravity for its contacts with the level.
class TranslateBullet : public Component {
 public:
  static constexpr std::string_view kTypeName = "TranslateBullet";
  static constexpr float kSpeed = 5.0f;
  static constexpr float kLifetime = 1.0f;

  Vec2 m_direction{};
  bool isReady = true;
  float speed = kSpeed;
  Cooldown shootTime;
  float shotInterval = 0.5f;
  Ref<LifeSystem> varVidas;  // that of "Heart_Torvund", found on the first frame
  int restLife = 0;

  static void describe(FieldList<TranslateBullet>& f);

  void created() override;
  void first_frame() override;
  void every_frame() override;
  void contact_begin(const Contact& c) override;
  void became_invisible() override;

  // Flies along `direction` scaled to unit length (a zero vector stays zero: it holds still).
  void SetDirection(Vec2 direction);
};

}  // namespace torvund
