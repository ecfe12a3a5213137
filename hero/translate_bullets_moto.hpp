#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// The rider's magic shot: once MotoPlayer has given it a direction (SetDirection) it flies in
// a straight line at `speed`, and it swells by 0.1 on its first frame (and by 0.2 more each
// 0.5 s it lasts), then goes 0.5 s after its first frame. A shot given no direction (the
// pointer on the motorcycle) stays where it appeared until it goes.
class TranslateBulletsMoto : public Component {
 public:
  static constexpr std::string_view kTypeName = "TranslateBulletsMoto";
  static constexpr float kLifetime = 0.5f;
  static constexpr float kGrowthStep = 0.1f;

  Vec2 m_direction{};
  bool isReady = false;
  float speed = 0.0f;
  float shotInterval = 0.5f;
  Cooldown shootTime;    // the next growth step
  float _ScaleX = 0.0f;  // NOLINT(readability-identifier-naming): content's name
  float _ScaleY = 0.0f;  // NOLINT(readability-identifier-naming): content's name

  static void describe(FieldList<TranslateBulletsMoto>& f);

  void created() override;
  void every_frame() override;

  // `direction` scaled to length 1 (a zero vector stays zero); the shot flies from now on.
  void SetDirection(Vec2 direction);
};

}  // namespace torvund
