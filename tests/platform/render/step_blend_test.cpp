// Drawing between physics steps: 50 steps a second shown in 60 frames must not repeat a pose
// every sixth frame. A body at constant speed is drawn as far along in every frame, a camera
// that sits on it keeps it still on the screen, and none of it reaches the simulation.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/body.hpp"
#include "platform/runtime/state_dump.hpp"
#include "tests/platform/render/render_fixture.hpp"

namespace torvund::testing {
namespace {

// Puts its object on a target's x every frame, as a follow camera does.
class SitOnX : public Component {
 public:
  static constexpr std::string_view kTypeName = "TestSitOnX";
  SceneObject* target = nullptr;
  void every_frame() override {
    Vec3 at = object().position();
    at.x = target->position().x;
    object().set_position(at);
  }
};

class StepBlendDrawing : public ::testing::Test {
 protected:
  StepBlendDrawing() {
    d.content.solid_png("red", 4, 4, kRed);
    d.content.solid_png("green", 4, 4, kGreen);
    d.f.engine().physics().set_gravity({0.0f, 0.0f});
    camera = &d.camera();
    SpriteRenderer& r = d.sprite("Runner", {-6.0f, 0.0f, 0.0f}, "red");
    runner = &r.object();
    Body& b = runner->add<Body>();
    b.set_velocity({6.0f, 0.0f});  // 0.1 a frame, 3.6 pixels
    d.sprite("Post", {0.0f, -2.0f, 0.0f}, "green");
  }

  // The left edge of an object's quad, in screen pixels, over `frames` frames.
  std::vector<float> lefts(std::uint64_t object, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      for (const DrawItem& item : d.frame().passes.at(0).items) {
        if (item.object == object) out.push_back(item.corners[0].x);
      }
    }
    return out;
  }

  DrawFixture d;
  Camera* camera = nullptr;
  SceneObject* runner = nullptr;
};

TEST_F(StepBlendDrawing, ABodyAtConstantSpeedAdvancesInEveryFrame) {
  d.f.frames(3);
  const std::vector<float> x = lefts(runner->id(), 24);
  ASSERT_EQ(x.size(), 24u);
  for (std::size_t i = 1; i < x.size(); ++i) {
    // 3.6 pixels a frame, on whole pixels: 3 or 4, never 0 (a repeated pose) nor 7 or 8.
    const float step = x[i] - x[i - 1];
    EXPECT_GE(step, 3.0f) << "frame " << i;
    EXPECT_LE(step, 4.0f) << "frame " << i;
  }
}

TEST_F(StepBlendDrawing, ACameraOnTheBodyKeepsItStillAndTheWorldGlides) {
  camera->object().add<SitOnX>().target = runner;
  d.f.frames(3);
  const std::vector<float> runner_x = lefts(runner->id(), 24);
  ASSERT_EQ(runner_x.size(), 24u);
  for (float x : runner_x) EXPECT_FLOAT_EQ(x, runner_x.front());
  const SceneObject* post = d.f.engine().find("Post");
  const std::vector<float> post_x = lefts(post->id(), 24);
  ASSERT_EQ(post_x.size(), 24u);
  for (std::size_t i = 1; i < post_x.size(); ++i) {
    const float step = post_x[i - 1] - post_x[i];
    EXPECT_GE(step, 3.0f) << "frame " << i;
    EXPECT_LE(step, 4.0f) << "frame " << i;
  }
}

TEST_F(StepBlendDrawing, TheSimulationIsTheSameDrawnOrNot) {
  camera->object().add<SitOnX>().target = runner;
  d.f.frames(40);
  const Json drawn = dump_state(d.f.engine());

  DrawFixture bare;
  bare.f.engine().set_backend(nullptr);
  bare.f.engine().physics().set_gravity({0.0f, 0.0f});
  Camera& cam = bare.camera();
  SceneObject& r = bare.sprite("Runner", {-6.0f, 0.0f, 0.0f}, "red").object();
  r.add<Body>().set_velocity({6.0f, 0.0f});
  bare.sprite("Post", {0.0f, -2.0f, 0.0f}, "green");
  cam.object().add<SitOnX>().target = &r;
  bare.f.frames(40);
  EXPECT_EQ(dump_state(bare.f.engine()).dump(), drawn.dump());
}

}  // namespace
}  // namespace torvund::testing
