#pragma once

#include <string_view>

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// Blinks the object's sprite once by itself on its first frame: five slow pairs of 0.5 s,
// for things that should catch the eye as they appear.
class AutoParpadeo : public Component {
 public:
  static constexpr std::string_view kTypeName = "AutoParpadeo";

  Ref<SpriteRenderer> mySprite;

  static void describe(FieldList<AutoParpadeo>& f);
  void created() override;
  void first_frame() override;

  // The same steps as Parpadeo's Flash.
  Sequence Flash(int nTimes, float time, float intervalTime);
};

}  // namespace torvund
