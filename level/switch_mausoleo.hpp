#pragma once

#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/render/sprite_name.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// The mausoleum switch, a trigger volume. A "Player"-tagged object inside it while the
// engine's own axis "XboxLeftStickVertical" (InputState::device_axis) reads above 0.01 throws
// it (`sw_on`), for the rest of the scene. Every frame the object's SpriteRenderer shows `OFF`
// or, once thrown, `ON`; once thrown it also opens the secret floor game-wide
// (ControlGeneralJuego::secretFloor, every frame) and plays `SwitchSound` on `FXPlayer` the
// first time only.
class SwitchMausoleo : public Component {
 public:
  static constexpr std::string_view kTypeName = "SwitchMausoleo";
  static constexpr std::string_view kAxis = "XboxLeftStickVertical";
  static constexpr float kPushedAbove = 0.01f;

  SpriteName ON;
  SpriteName OFF;
  bool sw_on = false;
  int veces = 1;  // 1 until the switch sound has played
  SoundClip SwitchSound;
  Ref<AudioSource> FXPlayer;

  static void describe(FieldList<SwitchMausoleo>& f);

  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& contact) override;
  void trigger_stay(const TriggerContact& contact) override;

 private:
  void occupied(const TriggerContact& contact);
};

}  // namespace torvund
