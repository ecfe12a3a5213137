// Which renderers the cameras see, and the camera's mapping between world and viewport.

#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "tests/support/expect_near.hpp"
#include "tests/support/probe_components.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A camera at the origin sees x in about -8.9..8.9 and y in -5..5 (size 5, 16:9).
class Visibility : public ::testing::Test {
 protected:
  Visibility() {
    // The journal is reached through a free function and not owned by the fixture, so entries
    // noted before this test have to be dropped first.
    journal().clear();
    f.make("Main Camera").add<Camera>();
  }
  // An object with a renderer of size 1 and a probe that notes became_invisible.
  SceneObject& drawn(std::string name, Vec3 at) {
    SceneObject& o = f.make(std::move(name));
    o.set_position(at);
    o.add<Renderer>();
    // The probe gets no label, so its entries carry the object's name. That is what lets
    // invisible("R") find them.
    o.add<Probe>();
    return o;
  }
  std::vector<std::uint64_t> invisible(std::string_view who) const {
    return journal().frames_of(who, "became_invisible");
  }

  Stage f;
};

// Frame 1 has to see the object first, because only a change from seen to unseen is told. The four
// frames after frame 2 add nothing, and the return to view in frames 7 and 8 arms the next
// telling.
TEST_F(Visibility, LeavingTheViewIsToldOnceOnTheTransition) {
  SceneObject& r = drawn("R", {0, 0, 0});
  f.frames(1);
  r.set_position({50, 0, 0});
  f.frames(5);  // frames 2..6: it left in frame 2
  EXPECT_THAT(invisible("R"), ElementsAre(2));
  r.set_position({1, 1, 0});
  f.frames(2);
  r.set_position({0, -20, 0});
  f.frames(3);  // left again in frame 9
  EXPECT_THAT(invisible("R"), ElementsAre(2, 9));
}

TEST_F(Visibility, EveryComponentOfTheObjectIsToldAfterTheFramesUpdates) {
  SceneObject& r = drawn("R", {0, 0, 0});
  // Both probes sit on R, so the second needs a label of its own to be told apart in the journal.
  r.add<Probe>().label = "second_probe";
  f.frames(1);
  journal().clear();
  r.set_position({0, 30, 0});
  f.frames(1);
  EXPECT_THAT(journal().frame(2), ElementsAre("R.physics_step", "second_probe.physics_step", "R.every_frame",
                                              "second_probe.every_frame", "R.after_frame", "second_probe.after_frame",
                                              "R.became_invisible", "second_probe.became_invisible"));
}

// Being seen is a matter of all cameras together. The views span about -8.9..8.9 and 41.1..58.9 in
// x, so R is in one of them through frame 5 and is told only in frame 6, at x = 25.
TEST_F(Visibility, MovingFromOneCameraToAnotherIsNoLeaving) {
  SceneObject& other = f.make("Other Camera");
  other.set_position({50, 0, 0});
  other.add<Camera>();
  SceneObject& r = drawn("R", {0, 0, 0});
  f.frames(1);
  r.set_position({50, 0, 0});
  f.frames(2);
  // A quad of size 1 centred here spans 8.3..9.3 and the view ends near 8.9, so a partial overlap
  // counts as seen.
  r.set_position({8.8f, 0, 0});  // half in the first view's edge
  f.frames(2);
  EXPECT_THAT(invisible("R"), IsEmpty());
  r.set_position({25, 0, 0});  // between the two views
  f.frames(2);
  EXPECT_THAT(invisible("R"), ElementsAre(6));
}

TEST_F(Visibility, ARendererNeverSeenIsNeverToldAndARemovedOneIsForgotten) {
  SceneObject& far = drawn("Far", {100, 100, 0});
  SceneObject& near = drawn("Near", {0, 0, 0});
  f.frames(2);
  // The removal takes effect at the end of frame 3. Near was in view until then, yet going away is
  // not reported as becoming invisible. After that only its name may be used here, as the
  // reference no longer has an object behind it.
  f.engine().remove(&near);
  f.frames(3);
  EXPECT_THAT(invisible("Far"), IsEmpty());
  EXPECT_THAT(invisible("Near"), IsEmpty());
  EXPECT_EQ(f.engine().visibility().renderers().size(), 1u);
  EXPECT_EQ(f.engine().visibility().renderers().front()->object().name(), far.name());
}

// The object does not move. Losing the only live camera is enough to make it unseen, and it is
// told in the very next frame.
TEST_F(Visibility, ACameraSwitchedOffSeesNothing) {
  drawn("R", {0, 0, 0});
  f.frames(1);
  // Checked first so that the null at the end proves a change and not a camera that was missing
  // all along.
  ASSERT_NE(f.engine().visibility().main_camera(), nullptr);
  f.engine().find("Main Camera")->set_active(false);
  f.frames(2);
  EXPECT_THAT(invisible("R"), ElementsAre(2));
  EXPECT_EQ(f.engine().visibility().main_camera(), nullptr);
}

// Among the live cameras named "Main Camera" the lowest depth is the main one; with none of
// that name, the first live camera.
TEST(MainCamera, IsTheLowestDepthLiveCameraNamedMainCamera) {
  Stage f;
  // Made first, so it would win if creation order counted before the name.
  Camera& side = f.make("Side").add<Camera>();
  Camera& high = f.make("Main Camera").add<Camera>();
  high.depth = 3.0f;
  Camera& low = f.make("Main Camera").add<Camera>();
  low.depth = -1.0f;
  EXPECT_EQ(f.engine().visibility().main_camera(), &low);
  // A camera drops out in two ways: here its object is inactive, below the component itself is
  // disabled.
  low.object().set_active(false);
  EXPECT_EQ(f.engine().visibility().main_camera(), &high);
  high.set_enabled(false);
  EXPECT_EQ(f.engine().visibility().main_camera(), &side);
}

struct CameraCase {
  const char* name;
  Vec3 position;
  // Half the height of the view in world units; the width follows from the pixel aspect ratio.
  float size;
  int width;
  int height;
  friend void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }
};

class CameraMapping : public ::testing::TestWithParam<CameraCase> {
 protected:
  Stage f;
};

TEST_P(CameraMapping, ViewportAndWorldAreInverses) {
  SceneObject& o = f.make("Cam");
  o.set_position(GetParam().position);
  Camera& cam = o.add<Camera>();
  cam.orthographic_size = GetParam().size;
  cam.pixel_width = GetParam().width;
  cam.pixel_height = GetParam().height;

  const Rect view = cam.view();
  const Vec3 c = GetParam().position;
  // The viewport's z is the distance from the camera along z, so a point 4 beyond it gives 4, and
  // one at the camera's own z gives 0.
  expect_near(cam.world_to_viewport({c.x, c.y, c.z + 4}), {0.5f, 0.5f, 4});
  expect_near(cam.world_to_viewport({view.min.x, view.min.y, c.z}), {0, 0, 0});
  expect_near(cam.world_to_viewport({view.max.x, view.max.y, c.z}), {1, 1, 0});
  EXPECT_NEAR(view.max.y - view.min.y, 2.0f * GetParam().size, 1e-4f);
  EXPECT_NEAR((view.max.x - view.min.x) / (view.max.y - view.min.y),
              static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height), 1e-4f);
  const Vec2 corner = cam.world_to_screen({view.max.x, view.max.y, 0});
  EXPECT_NEAR(corner.x, static_cast<float>(GetParam().width), 1e-2f);
  EXPECT_NEAR(corner.y, static_cast<float>(GetParam().height), 1e-2f);

  // The round trips also take points outside the view and behind the camera, so the mapping must
  // not clamp. The z has to survive as well, or the way back could not restore the world point.
  for (const Vec3 world : {Vec3{0, 0, 0}, Vec3{3.5f, -2.25f, 1}, Vec3{-40, 17, -3}, c}) {
    expect_near(cam.viewport_to_world(cam.world_to_viewport(world)), world, 1e-3f);
  }
  for (const Vec3 viewport : {Vec3{0, 0, 0}, Vec3{1, 1, 2}, Vec3{0.25f, 0.75f, -1}, Vec3{-0.5f, 1.5f, 0}}) {
    expect_near(cam.world_to_viewport(cam.viewport_to_world(viewport)), viewport, 1e-4f);
  }
}

// For "tall" the view is 5 high and 5 * 480 / 800 = 3 wide, so it covers x -14..-11 and y
// 37.5..42.5. The names become test name suffixes, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraMapping,
                         ::testing::Values(CameraCase{"default_at_origin", {0, 0, -10}, 5.0f, 1280, 720},
                                           CameraCase{"moved_and_square", {3, -2, -10}, 4.0f, 600, 600},
                                           CameraCase{"tall", {-12.5f, 40, 0}, 2.5f, 480, 800}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace torvund::testing
