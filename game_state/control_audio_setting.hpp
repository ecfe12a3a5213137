#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Mirrors the settings key "AudioSetting" into `audio_on`, every physics step.
class ControlAudioSetting : public Component {
 public:
  static constexpr std::string_view kTypeName = "ControlAudioSetting";

  int audio_on = 1;

  static void describe(FieldList<ControlAudioSetting>& f) { f.add("audio_on", &ControlAudioSetting::audio_on); }

  void physics_step() override;
};

}  // namespace torvund
