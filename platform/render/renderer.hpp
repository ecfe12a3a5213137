#pragma once

#include <string_view>
#include <vector>

#include "platform/render/camera.hpp"

namespace torvund {

class DrawContext;

// Anything drawn in the world. Its bounds decide whether a camera sees it; when the last
// camera stops seeing it, every component of its object gets became_invisible(). A plain
// Renderer draws nothing (an area that only counts for visibility); drawing classes override
// draw(). Within a camera renderers draw by sorting layer, then order, then farther first,
// then in creation order.
class Renderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "Renderer";

  Vec2 size{1.0f, 1.0f};  // world units at scale 1
  Vec2 offset{};          // of the centre, in the object's own units
  int sorting_layer = 0;
  int order = 0;

  static void describe(FieldList<Renderer>& f);

  Rect bounds() const;
  bool seen() const { return seen_; }

  // Adds what this renderer shows to one camera's pass (only called while live and in view).
  virtual void draw(DrawContext&) const {}

  void created() override;
  void removed() override;

 private:
  friend class Visibility;
  bool seen_ = false;
};

// Which renderers the cameras see, recomputed once a frame after the updates.
class Visibility {
 public:
  void add(Camera* c);
  void remove(Camera* c);
  void add(Renderer* r);
  void remove(Renderer* r);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  // The live camera of lowest depth named "Main Camera", else the live camera of lowest depth.
  Camera* main_camera() const;
  // Whether a live camera that draws the renderer's layer has it in view.
  static bool in_view(const Camera& camera, const Rect& view, const Renderer& r, const Rect& bounds);
  void update();

 private:
  struct View {
    const Camera* camera = nullptr;
    Rect rect;
  };
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<View> views_;
};

}  // namespace torvund
