// The engine's own axes: a named axis as the keyboard and pads alone set it. The on-screen
// controls belong to the named-input layer and move only the named axis.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/input/input_script.hpp"
#include "tests/platform/input/input_test_support.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund {
namespace {

using testing::DeviceRig;
using testing::finger_event;
using testing::key_event;
using testing::pad_axis_event;

TEST(InputDeviceAxis, KeysAndPadsMoveBothTouchOnlyTheNamedAxis) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    float named;
    float device;
  };
  // The touch stick's centre is (0.2, 0.7); 0.5 is its top edge, so up is +1.
  const Case cases[] = {
      {"nothing", {}, 0.0f, 0.0f},
      {"up key", {key_event(SDL_SCANCODE_UP, true)}, 1.0f, 1.0f},
      {"pad stick pushed up (SDL's y is down)", {pad_axis_event(1, SDL_CONTROLLER_AXIS_LEFTY, -1.0f)}, 1.0f, 1.0f},
      {"touch stick up", {finger_event(SDL_FINGERDOWN, 1, 0.2f, 0.5f)}, 1.0f, 0.0f},
      {"touch up, pad a little down: the touch is further",
       {finger_event(SDL_FINGERDOWN, 1, 0.2f, 0.5f), pad_axis_event(1, SDL_CONTROLLER_AXIS_LEFTY, 0.6f)},
       1.0f,
       -0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceRig rig;
    rig.devices.connect_pad(1);
    for (const auto& e : c.events) rig.send(e);
    rig.frame();
    EXPECT_NEAR(rig.input.axis("Climb"), c.named, 0.01f);
    EXPECT_NEAR(rig.input.device_axis("Climb"), c.device, 0.01f);
  }
}

TEST(InputDeviceAxis, ReleasedWithEverythingElse) {
  DeviceRig rig;
  rig.send(key_event(SDL_SCANCODE_UP, true)).frame();
  ASSERT_EQ(rig.input.device_axis("Climb"), 1.0f);
  rig.input.release_all();
  rig.input.begin_frame();
  EXPECT_EQ(rig.input.device_axis("Climb"), 0.0f);
  EXPECT_EQ(rig.input.describe(), "");
}

// Scripts name it apart from the named axis of the same name, and a recording keeps the two.
TEST(InputDeviceAxis, ScriptsCarryItApartFromTheNamedAxis) {
  InputScript script;
  script.events.push_back({3, {InputEvent::Kind::device_axis, "XboxLeftStickVertical", 0.5f}});
  script.events.push_back({3, {InputEvent::Kind::axis, "XboxLeftStickVertical", -0.25f}});
  const testing::TempContent dir;
  const auto file = dir.path("script.json");
  script.save(file);
  const InputScript loaded = InputScript::load(file);
  ASSERT_EQ(loaded.events.size(), 2u);
  EXPECT_EQ(loaded.events[0].event, script.events[0].event);
  EXPECT_EQ(loaded.events[1].event, script.events[1].event);

  InputState input;
  ScriptPlayer player(loaded);
  player.feed(3, input);
  input.begin_frame();
  EXPECT_EQ(input.device_axis("XboxLeftStickVertical"), 0.5f);
  EXPECT_EQ(input.axis("XboxLeftStickVertical"), -0.25f);
}

}  // namespace
}  // namespace torvund
