#pragma once

#include <array>
#include <string_view>

#include "platform/render/sprite_name.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class BossLife;

// The boss life bar, on a picture of the boss scenes (an Image in the HUD, or a sprite): it
// shows the hit points of the boss on the object tagged "Boss", whichever boss that is (any
// component that is a BossLife), with one picture per value from 0 to 20.
//
// Hidden when created; shown on its first frame if a boss is there, else it stays hidden for
// good. After every frame's updates it copies the boss's hit points while the boss exists;
// 1..20 show `Life1`..`Life20`; 0 or less shows `Life0` and removes the bar; a value above 20
// leaves the picture as it is (a boss may start above the bar's range).
class ZavoradLifeBar : public Component {
 public:
  static constexpr std::string_view kTypeName = "ZavoradLifeBar";
  static constexpr int kPictures = 21;

  SpriteName Life0, Life1, Life2, Life3, Life4, Life5, Life6, Life7, Life8, Life9, Life10;
  SpriteName Life11, Life12, Life13, Life14, Life15, Life16, Life17, Life18, Life19, Life20;
  int Life = 0;
  ObjectRef BossDetected;  // the object tagged "Boss", found on the first frame

  static void describe(FieldList<ZavoradLifeBar>& f);

  void created() override;
  void first_frame() override;
  void after_frame() override;

  // The picture for `life` in 0..20.
  const SpriteName& picture(int life) const;
  // The boss the bar reads, or null once it is gone.
  const BossLife* boss() const;

 private:
  void show(bool shown);
};

}  // namespace torvund
