#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The page state of a story scene: `i` is the page, 1 to 5, and the page's picture and text
// block are shown, the others hidden. The scene starts blank and shows page 1 after two
// seconds (a turn asked for before then is undone); page 6 loads the next scene in build
// order. Page 5 is text only, and its block is never hidden once shown.
class ControlStory : public Component {
 public:
  static constexpr std::string_view kTypeName = "ControlStory";
  static constexpr int kLastPage = 5;

  int i = 0;
  ObjectRef image1;
  ObjectRef image2;
  ObjectRef image3;
  ObjectRef image4;
  ObjectRef storyContainer1;
  ObjectRef storyContainer2;
  ObjectRef storyContainer3;
  ObjectRef storyContainer4;
  ObjectRef storyContainer5;
  int MundoActual = 0;
  int Cambio = 0;

  static void describe(FieldList<ControlStory>& f);

  void first_frame() override;
  void every_frame() override;

  Sequence Inicio();

  // The text block of the page `i` names (1..5), shown or about to be; null between pages.
  SceneObject* page_block() const;

 private:
  // Shows picture and block `page` (1..4) and hides the other three of each; 0 hides all.
  void show_only(int page);
};

}  // namespace torvund
