#pragma once

#include <string>
#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A warp: a "Player" entering its trigger volume hears `SoundWarp` and goes to the scene
// named `WorldTeleport` (a name outside the build order is refused by the scene loader).
class WarpTest : public Component {
 public:
  static constexpr std::string_view kTypeName = "WarpTest";

  std::string WorldTeleport;
  SoundClip SoundWarp;
  Ref<AudioSource> FXEnemy;

  static void describe(FieldList<WarpTest>& f) {
    f.add("WorldTeleport", &WarpTest::WorldTeleport)
        .add("SoundWarp", &WarpTest::SoundWarp)
        .add("FXEnemy", &WarpTest::FXEnemy);
  }

  void trigger_begin(const TriggerContact& contact) override;
};

}  // namespace torvund
