#pragma once

#include <string_view>

#include "pickups/magic_objects_system.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// Placed in the scenes that begin a run: on its first frame it sets the magic level back to
// 0 and the object being taken to none. The objects owned stay owned, so the magic-object
// system derives the level from them again on its next frame.
class ResetMagicNewGame : public Component {
 public:
  static constexpr std::string_view kTypeName = "ResetMagicNewGame";

  Ref<MagicObjectsSystem> MOSys;  // that of "MagicObjectSystem", found on the first frame

  static void describe(FieldList<ResetMagicNewGame>& f);

  void first_frame() override;
};

}  // namespace torvund
