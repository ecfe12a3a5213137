// The aiming pointer of the named-input layer: where a mouse or an aiming finger points, and
// the buttons bound to pressing it, reported only while the game asks for the pointer; its
// events in scripts and recordings.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/input/input_script.hpp"
#include "tests/input/input_test_support.hpp"

namespace torvund {
namespace {

using testing::DeviceRig;
using testing::finger_event;

// A stick on the left, a button on the right, the right half an aiming area, and "Fire" on
// a key, the button and the pointer.
constexpr const char* kAimBindings = R"({
  "buttons": {"Fire": {"keys": ["X"], "touch": ["fire"], "pointer": true}},
  "axes": {"Steer": {"keys": [["A", "D"]], "touch": ["stick.x"]}},
  "touch": {
    "hit_margin": 0.02,
    "aim": [0.5, 0.0, 0.5, 1.0],
    "sticks": [{"name": "stick", "rect": [0.05, 0.5, 0.3, 0.4]}],
    "buttons": [{"name": "fire", "rect": [0.85, 0.8, 0.1, 0.15]}]
  }
})";

// A 640 x 360 window showing the screen whole.
struct AimRig : DeviceRig {
  AimRig() : DeviceRig(kAimBindings) {
    devices.set_touch_mapper([](Vec2 p) { return std::optional<Vec2>(Vec2{p.x / 640.0f, p.y / 360.0f}); });
  }
  AimRig& send(const SDL_Event& e) {
    DeviceRig::send(e);
    return *this;
  }
  // A frame in which a component asked for the pointer, as the aiming component does.
  void aiming_frame() {
    frame();
    input.want_pointer();
  }
};

SDL_Event mouse_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event mouse_button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

void expect_pointer(const InputState& in, Vec2 at) {
  ASSERT_TRUE(in.has_pointer());
  EXPECT_NEAR(in.pointer().x, at.x, 1e-4f);
  EXPECT_NEAR(in.pointer().y, at.y, 1e-4f);
}

TEST(InputPointer, AMouseAimsAndItsLeftButtonFiresOnlyWhileTheGameAsks) {
  AimRig rig;
  rig.send(mouse_motion(320, 90)).frame();
  rig.send(mouse_button(true, 320, 90)).frame();
  EXPECT_FALSE(rig.input.has_pointer()) << "nobody asked";
  EXPECT_FALSE(rig.input.button("Fire"));
  rig.send(mouse_button(false, 320, 90));

  rig.aiming_frame();
  rig.aiming_frame();
  EXPECT_FALSE(rig.input.has_pointer()) << "a mouse resting before the game asked is not news";
  rig.send(mouse_motion(480, 90)).aiming_frame();
  expect_pointer(rig.input, {0.75f, 0.25f});
  EXPECT_TRUE(rig.input.pointer_moved());
  rig.aiming_frame();
  EXPECT_FALSE(rig.input.pointer_moved()) << "it stays where it was put";
  expect_pointer(rig.input, {0.75f, 0.25f});

  rig.send(mouse_button(true, 160, 270)).aiming_frame();
  EXPECT_TRUE(rig.input.button_down("Fire"));
  expect_pointer(rig.input, {0.25f, 0.75f});  // a click aims where it lands
  rig.send(mouse_button(true, 160, 270, SDL_BUTTON_RIGHT)).send(mouse_button(false, 160, 270)).aiming_frame();
  EXPECT_TRUE(rig.input.button_up("Fire")) << "only the left button fires";

  rig.send(mouse_button(true, 160, 270)).aiming_frame();
  ASSERT_TRUE(rig.input.button("Fire"));
  rig.frame();  // the game stops asking
  rig.frame();
  EXPECT_FALSE(rig.input.button("Fire")) << "a held button lets go when the pointer is no longer wanted";
}

TEST(InputPointer, AFingerOnNoControlInTheAimingAreaAimsAndFires) {
  struct Case {
    const char* name;
    Vec2 at;
    bool aims;
    bool fires;
  };
  const Case cases[] = {
      {"right half, open road", {0.7f, 0.3f}, true, true},
      {"on the fire button: the button, not the aim", {0.9f, 0.85f}, false, true},
      {"on the stick", {0.2f, 0.7f}, false, false},
      {"left half, on no control", {0.4f, 0.1f}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AimRig rig;
    rig.aiming_frame();
    rig.aiming_frame();  // the devices hear of the wish with the next update
    rig.send(finger_event(SDL_FINGERDOWN, 1, c.at.x, c.at.y)).aiming_frame();
    EXPECT_EQ(rig.input.has_pointer(), c.aims);
    EXPECT_EQ(rig.input.button("Fire"), c.fires);
    if (c.aims) expect_pointer(rig.input, c.at);
  }
}

TEST(InputPointer, TheAimingFingerDragsThePointerUntilItLiftsBesideASteeringFinger) {
  AimRig rig;
  rig.aiming_frame();
  rig.aiming_frame();
  rig.send(finger_event(SDL_FINGERDOWN, 1, 0.2f, 0.7f));  // steering
  rig.send(finger_event(SDL_FINGERDOWN, 2, 0.6f, 0.4f)).aiming_frame();
  rig.send(finger_event(SDL_FINGERMOTION, 1, 0.45f, 0.7f));  // past the stick's edge
  rig.send(finger_event(SDL_FINGERMOTION, 2, 0.8f, 0.2f)).aiming_frame();
  EXPECT_EQ(rig.input.axis("Steer"), 1.0f);
  expect_pointer(rig.input, {0.8f, 0.2f});
  EXPECT_TRUE(rig.input.button("Fire"));

  rig.send(finger_event(SDL_FINGERMOTION, 1, 0.05f, 0.7f)).aiming_frame();
  EXPECT_FALSE(rig.input.pointer_moved()) << "the steering finger does not aim";
  rig.send(finger_event(SDL_FINGERUP, 2, 0.8f, 0.2f)).aiming_frame();
  EXPECT_TRUE(rig.input.button_up("Fire"));
  expect_pointer(rig.input, {0.8f, 0.2f});
  rig.send(finger_event(SDL_FINGERDOWN, 3, 0.4f, 0.4f)).aiming_frame();
  EXPECT_FALSE(rig.input.button("Fire")) << "the left half is not for aiming";
}

TEST(InputPointer, ScriptsCarryItAndTheStateHashSeesIt) {
  InputScript script;
  script.events.push_back({2, {InputEvent::Kind::pointer, "", 0.25f, 0.5f}});
  const auto file =
      std::filesystem::temp_directory_path() / ("torvund_pointer_" + std::to_string(::getpid()) + ".json");
  script.save(file);
  const InputScript loaded = InputScript::load(file);
  std::filesystem::remove(file);
  ASSERT_EQ(loaded.events.size(), 1u);
  EXPECT_EQ(loaded.events[0].event, script.events[0].event);

  InputState input;
  const std::string before = input.describe();
  ScriptPlayer player(loaded);
  player.feed(2, input);
  input.begin_frame();
  expect_pointer(input, {0.25f, 0.5f});
  EXPECT_NE(input.describe(), before);
  input.release_all();
  input.begin_frame();
  EXPECT_TRUE(input.has_pointer()) << "nothing is held: the pointer stays";
}

TEST(InputPointer, AskingLastsOneFrame) {
  InputState input;
  input.want_pointer();
  EXPECT_TRUE(input.pointer_wanted());
  input.begin_frame();
  EXPECT_FALSE(input.pointer_wanted());
}

}  // namespace
}  // namespace torvund
