#pragma once

#include <string_view>

#include "platform/core/math.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// Tints the main colour of the object's first material: the hit tint of enemies, bosses and
// breakables, and the green water and poison tints of the hero. The material belongs to this
// object's renderer alone, so tinting one object never tints another with the same look.
// The sequences return to the caller, who starts them here: `c->start(c->Flash(5, 0, 0.05f))`.
class ParpadeoColor : public Component {
 public:
  static constexpr std::string_view kTypeName = "ParpadeoColor";

  Color collideColor{1, 1, 1, 1};
  Color normalColor{0, 0, 0, 1};

  static void describe(FieldList<ParpadeoColor>& f);
  void created() override;

  // `nTimes` pairs of collideColor then normalColor, `intervalTime` each; always ends white.
  // With "ReducedFlashing" every tint holds one steady colour (halfway between its two) for
  // the same steps and time.
  Sequence Flash(int nTimes, float time, float intervalTime);
  // Green then white pairs; ends white.
  Sequence Agua(int nTimes2, float time2, float intervalTime2);
  Sequence Poison(int nTimes3, float time2, float intervalTime2);

  void Damage();       // Flash(5, 0, 0.05)
  void Sumergido();    // Agua(2, 0, 0.05)
  void BlockPoison();  // Poison(5, 0, 0.05)

  // The tinted material's main colour (white when the object has no sprite renderer).
  Color color() const;

 private:
  Sequence tint(Color first, Color second, int n, float interval);
  Sequence alternate(Color first, Color second, int n, float interval);
  void set(Color c);

  Ref<SpriteRenderer> mat_;
};

}  // namespace torvund
