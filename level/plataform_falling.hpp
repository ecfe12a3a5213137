#pragma once

#include <string_view>

#include "level/hero_carrier.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/math.hpp"

namespace torvund {

// A platform that sinks under the hero and carries it (see HeroCarrier; the hero is looked up
// when the platform is created).
//
// With `FallingActivate`, every solid contact that begins, with anything, plays `s_RockFall`
// on `FXRockFall`. Each continuing contact sets `selector` anew to "that collider's object is
// tagged Player and FallingActivate", so the last one reported in a step decides and no
// continuing contact leaves it as it was. While `selector` is set the platform sinks by 0.05
// along its own down axis every frame: a distance per frame, not per second. The hero leaving
// does not stop it; only a continuing contact with something else does.
class PlataformFalling : public HeroCarrier {
 public:
  static constexpr std::string_view kTypeName = "PlataformFalling";
  static constexpr float kSinkPerFrame = 0.05f;

  bool FallingActivate = false;
  bool selector = false;  // sinking now
  Vec2 movement{};        // displacement per frame; (0, -0.05) once sinking
  SoundClip s_RockFall;
  Ref<AudioSource> FXRockFall;

  static void describe(FieldList<PlataformFalling>& f);

  void created() override;
  void every_frame() override;
  void contact_begin(const Contact& contact) override;
  void contact_stay(const Contact& contact) override;
};

}  // namespace torvund
