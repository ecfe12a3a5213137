#pragma once

#include <string_view>

#include "level/hero_carrier.hpp"
#include "platform/core/math.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// A shuttling platform that carries the hero (see HeroCarrier; the hero is looked up on the
// first frame).
//
// Every frame the counter `limitate` walks by 0.02 towards `MaxRight` while `PlatDirection`
// is set, else towards `MaxLeft`, and turns round once past the bound. On the frame it passes
// a bound the velocity changes, before that frame's motion: past `MaxRight` it is (-1, 0), or
// (0, 1) in `Vertical` mode; past `MaxLeft` (1, 0), or (0, -1). The platform then moves by
// `movement` times the frame time along its own (possibly turned) axes. The counter steps per
// frame and the motion per second, so a leg lasts (MaxRight - MaxLeft) / 0.02 + 2 frames, and
// until the first reversal the platform drifts at the initial (-0.5, 0), vertical mode too.
//
// With `Rotate` set on its first frame, `Rotar` turns the platform by 90 degrees about the
// screen normal every 2 seconds until `Rotate` is found cleared; it is never started again.
class PlataformaMove : public HeroCarrier {
 public:
  static constexpr std::string_view kTypeName = "PlataformaMove";
  static constexpr float kCounterStep = 0.02f;

  Vec2 movement{-0.5f, 0.0f};  // velocity along the own axes, units per second
  float limitate = 0.0f;
  bool PlatDirection = false;  // the counter climbs towards MaxRight
  bool Vertical = false;
  float MaxLeft = -1.0f;
  float MaxRight = 1.0f;
  bool Rotate = false;

  static void describe(FieldList<PlataformaMove>& f);

  void first_frame() override;
  void every_frame() override;

  Sequence Rotar();
};

}  // namespace torvund
