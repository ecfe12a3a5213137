// The game's four-layer background template in a headless stage: the camera follows a
// running stand-in hero and the background keeps behind it, its layers sliding at their rates.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "level/clamp_camera.hpp"
#include "level/parallax_scroll.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/support/expect_near.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund {
namespace {

using testing::Stage;
using testing::TempContent;

// The game's own content folder, read here just to check that each layer's picture exists. The
// stage itself loads from the temporary folder that BackgroundStage fills.
const std::filesystem::path kContent = TORVUND_CONTENT_DIR;

class BackgroundStage : public TempContent {
 public:
  BackgroundStage() : TempContent({"sounds", "texts", "templates", "sprites"}) {
    write("project.json", R"({"build_order": ["stage"]})");
    write("scenes/stage.json", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera"}, {"type": "ClampCamera"}]},
      {"name": "Torvund_player", "tag": "Player", "position": [0, 1, 0],
       "components": [{"type": "Body", "bodyType": "kinematic", "initialVelocity": [6, 0]}]},
      {"template": "ParallaxBackground"},
      {"template": "FadeInScreen"}
    ]})");
  }
};

TEST(BackgroundTemplate, FourLayersOfTheirOwnArtSlideAtTheirRatesBehindTheCamera) {
  BackgroundStage content;
  Stage stage(content.root());
  stage.load("stage");

  const auto& renderer = stage.on<SpriteRenderer>("ParallaxBackground");
  ASSERT_EQ(renderer.materials.size(), 4u);
  std::set<std::string> layers;
  // The set drops duplicates, so two layers sharing a picture would leave fewer than four names.
  for (const Material& m : renderer.materials) {
    layers.insert(m.sprite.str());
    EXPECT_TRUE(std::filesystem::exists(kContent / "art" / (m.sprite.str() + ".txt"))) << m.sprite.str();
  }
  EXPECT_EQ(layers.size(), 4u) << "a picture per layer";

  stage.frames(120);
  const SceneObject& hero = stage.object("Torvund_player");
  const SceneObject& camera = stage.object("Main Camera");
  // At 6 units a second, 120 frames of 1/60 s carry the hero about 12 units; 10 leaves some slack.
  EXPECT_GT(hero.position().x, 10.0f);
  testing::expect_near(camera.position(), {hero.position().x, 1.0f, -10.0f}, 1e-5f);
  // Only x comes from the camera. The height 2 and depth 11 differ from the camera's 1 and -10, so
  // copying its whole position would fail here.
  testing::expect_near(stage.object("ParallaxBackground").position(), {camera.position().x, 2.0f, 11.0f}, 1e-5f);

  const auto& parallax = stage.on<ParallaxScroll>("ParallaxBackground");
  EXPECT_LT(renderer.materials[0].offset.x, renderer.materials[1].offset.x);
  EXPECT_LT(renderer.materials[1].offset.x, renderer.materials[2].offset.x);
  EXPECT_LT(renderer.materials[2].offset.x, renderer.materials[3].offset.x);
  // The front layer slides by a fixed step per frame: 120 steps of 0.0003 make 0.036.
  EXPECT_NEAR(renderer.materials[3].offset.x, 0.0003f * 120, 1e-5f);
  EXPECT_EQ(renderer.materials[0].offset.x, parallax.roll(1)) << "the sky also drifts by its own amount";
}

}  // namespace
}  // namespace torvund
