// The game's overlay template "FadeInScreen" in a stage: drawn over everything, it covers the
// whole screen on the first frame and shows the stage once it has cleared.
#include <filesystem>

#include <gtest/gtest.h>

#include "effects/fade_in.hpp"
#include "platform/backend/headless_backend.hpp"
#include "platform/backend/pixel_image.hpp"
#include "platform/ui/canvas.hpp"
#include "tests/game_state/game_state_fixture.hpp"

namespace torvund {
namespace {

using testing::game_state::GameStage;
using testing::game_state::TempContent;

// A stage of bright colours (a solid camera, the heads-up display) under the real overlay.
class OverlayStage : public TempContent {
 public:
  OverlayStage() {
    copy_game_folders({"templates", "sprites", "animations"});
    write("project.json", R"({"build_order": ["stage"],
      "layers": ["Default", "Ground", "Player", "Enemy", "Trigger", "Particles", "Player2"]})");
    write("scenes/stage.json", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "background": [0.9, 0.6, 0.1, 1]}]},
      {"template": "HUD"},
      {"template": "FadeInScreen"}
    ]})");
  }
};

PixelImage::Pixel corner_and_centre(const PixelImage& image, int which) {
  switch (which) {
    case 0: return image.at(0, 0);
    case 1: return image.at(image.width - 1, image.height - 1);
    default: return image.at(image.width / 2, image.height / 2);
  }
}

TEST(FadeOverlay, CoversTheWholeScreenAboveTheHudAtTheStartAndClearsByThreeSeconds) {
  OverlayStage content;
  GameStage stage(content.root());
  HeadlessBackend backend;
  stage.engine().set_backend(&backend);
  stage.load("stage");

  stage.frames(1);
  ASSERT_GT(backend.last_frame().passes.size(), 2u);
  EXPECT_EQ(backend.last_frame().passes.back().name, "FadeCanvas") << "drawn after the heads-up display";
  const PixelImage covered = backend.rasterise();
  const PixelImage::Pixel overlay = covered.at(0, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(corner_and_centre(covered, i), overlay) << "point " << i;
  EXPECT_LT(overlay.r, 20) << "a dark cover, not the camera's orange";

  stage.frames(60 * 3 + 1);
  EXPECT_EQ(stage.on<FadeIn>("FadeInScreen").fadeValue, 0.0f);
  const PixelImage clear = backend.rasterise();
  EXPECT_GT(clear.at(clear.width / 2, clear.height / 2).r, 200) << "the stage shows through";
  stage.engine().set_backend(nullptr);
}

}  // namespace
}  // namespace torvund
