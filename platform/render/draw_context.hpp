#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/render/draw_list.hpp"

namespace torvund {

class Camera;
class SpriteLibrary;

// What a renderer draws into for one camera: the camera's pass of the frame, the mapping from
// the world to pixels of the logical screen, and the sprite assets.
class DrawContext {
 public:
  // `camera_shift`: where the camera is drawn from, relative to where it is (its share of the
  // blending between physics steps).
  DrawContext(DrawList& list, DrawPass& pass, const Camera& camera, SpriteLibrary& sprites, Vec2 camera_shift = {});

  const Camera& camera() const { return camera_; }
  SpriteLibrary& sprites() { return sprites_; }
  int width() const { return list_.width; }
  int height() const { return list_.height; }

  // A world point in pixels of the logical screen, y down from its top left, moved as the
  // renderer being drawn moves between physics steps (set_motion).
  Vec2 to_screen(Vec3 world) const {
    if (moving_) world = motion_.apply(world);
    return {(world.x - origin_.x) * pixels_per_unit_.x, (origin_.y - world.y) * pixels_per_unit_.y};
  }
  // The renderer about to draw is drawn moved by `motion` (world to world); null: where it is.
  void set_motion(const Affine* motion) {
    moving_ = motion != nullptr;
    if (motion) motion_ = *motion;
  }
  // Texels `src` of a sprite with src's top-left, top-right, bottom-right and bottom-left
  // corners at `corners` (screen pixels); an empty sprite name draws the colour alone.
  void add_quad(std::string_view sprite, Rect src, const std::array<Vec2, 4>& corners, Color color,
                std::uint64_t object);
  // The same from a picture made at run time.
  void add_picture(std::shared_ptr<const Picture> picture, Rect src, const std::array<Vec2, 4>& corners, Color color,
                   std::uint64_t object);

 private:
  DrawList& list_;
  DrawPass& pass_;
  const Camera& camera_;
  SpriteLibrary& sprites_;
  Vec2 origin_;  // the world point at the screen's top left
  Vec2 pixels_per_unit_;
  Affine motion_{};
  bool moving_ = false;
};

}  // namespace torvund
