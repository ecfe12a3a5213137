/*
 * Derives what is visible from the page number `i` on every frame, so changing `i` is all it takes
 * to turn a page. The opening coroutine makes the first turn, and the scene index is refreshed at
 * the end of each pass for the load that follows the last page.
 */
#include "ui/control_story.hpp"

#include <array>

#include "game_kit/ui_text.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {
namespace {

constexpr float kBlankWait = 2.0f;

}  // namespace

void ControlStory::describe(FieldList<ControlStory>& f) {
  f.add("i", &ControlStory::i)
      .add("image1", &ControlStory::image1)
      .add("image2", &ControlStory::image2)
      .add("image3", &ControlStory::image3)
      .add("image4", &ControlStory::image4)
      .add("storyContainer1", &ControlStory::storyContainer1)
      .add("storyContainer2", &ControlStory::storyContainer2)
      .add("storyContainer3", &ControlStory::storyContainer3)
      .add("storyContainer4", &ControlStory::storyContainer4)
      .add("storyContainer5", &ControlStory::storyContainer5)
      .add("MundoActual", &ControlStory::MundoActual)
      .add("Cambio", &ControlStory::Cambio);
}

void ControlStory::first_frame() {
  i = 0;
  start(Inicio());
}

void ControlStory::every_frame() {
  Scenes& scenes = engine().scenes();
  if (i >= 1 && i <= 4) {
    show_only(i);
  } else if (i == kLastPage) {
    // The fifth block is outside show_only's arrays, so it is switched on separately.
    show_only(0);
    set_shown(storyContainer5, true);
  } else if (i == kLastPage + 1) {
    scenes.load(Cambio);  // last frame's Cambio; the load happens at the end of this frame
  } else {
    // Covers 0, the blank opening, and any number outside 1 to 6.
    show_only(0);
  }
  // Kept up to date on all pages, so that the index is ready when page 6 is reached: in scene 3,
  // Cambio is already 4.
  MundoActual = scenes.active_index();
  Cambio = MundoActual + 1;
}

void ControlStory::show_only(int page) {
  const std::array<const ObjectRef*, 4> images{&image1, &image2, &image3, &image4};
  const std::array<const ObjectRef*, 4> blocks{&storyContainer1, &storyContainer2, &storyContainer3, &storyContainer4};
  for (int k = 0; k < 4; ++k) {
    // Slots count from 0 and pages from 1: page 2 shows slot 1, and page 0 matches none.
    set_shown(*images[static_cast<std::size_t>(k)], k + 1 == page);
    set_shown(*blocks[static_cast<std::size_t>(k)], k + 1 == page);
  }
}

SceneObject* ControlStory::page_block() const {
  const std::array<const ObjectRef*, kLastPage> blocks{&storyContainer1, &storyContainer2, &storyContainer3,
                                                       &storyContainer4, &storyContainer5};
  // The range is tested before indexing, as `i` is 0 at the start and 6 while the next scene
  // loads.
  return i >= 1 && i <= kLastPage ? blocks[static_cast<std::size_t>(i - 1)]->get() : nullptr;
}

Sequence ControlStory::Inicio() {
  co_await wait(kBlankWait);
  // Assigns rather than adds, so the story opens on page 1 whatever `i` became during the wait.
  i = 1;
}

}  // namespace torvund
