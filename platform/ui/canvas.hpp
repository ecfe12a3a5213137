#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

class DrawList;
class Engine;
class SpriteLibrary;

// The root of a UI: its object's subtree is drawn over every camera, in screen space (the
// logical screen, whatever the cameras do), in tree order: parents before children, children
// in order. Canvases draw by increasing sort order, then in creation order. The canvas
// object's own placement is ignored; a canvas inside another canvas is drawn by the outer one.
class Canvas : public Component {
 public:
  static constexpr std::string_view kTypeName = "Canvas";

  int sort_order = 0;

  static void describe(FieldList<Canvas>& f);
  void created() override;
  void removed() override;
};

// The canvases of an engine (a service).
class Canvases {
 public:
  explicit Canvases(Engine&) {}
  void add(Canvas* c);
  void remove(Canvas* c);
  const std::vector<Canvas*>& all() const { return canvases_; }

 private:
  std::vector<Canvas*> canvases_;
};

// Adds one pass per live canvas to the frame, after the cameras' passes.
void draw_canvases(Engine& engine, DrawList& list, SpriteLibrary& sprites);

}  // namespace torvund
