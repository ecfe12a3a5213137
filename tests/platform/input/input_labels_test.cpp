// What prompts call the game's named buttons on each kind of device, from the shipped bindings.
#include "platform/input/input_labels.hpp"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/input/key_names.hpp"

namespace torvund::testing {
namespace {

// One expectation: the text a prompt shows for a named button on a given device. An empty label
// means there is nothing to show.
struct LabelCase {
  const char* button;
  InputDevice device;
  const char* label;
};

// Forms the second half of each generated test name. A new device needs its own case here, because
// gtest accepts only letters, digits and underscores, which "?" is not.
std::string device_name(InputDevice d) {
  switch (d) {
    case InputDevice::keyboard: return "keyboard";
    case InputDevice::pad: return "pad";
    case InputDevice::touch: return "touch";
  }
  return "?";
}

class InputLabels : public ::testing::TestWithParam<LabelCase> {
 protected:
  // The function-local static reads the bindings on the first call, and all cases then share that
  // one copy.
  static const Bindings& game() {
    static const Bindings b = Bindings::read(std::filesystem::path(TORVUND_CONTENT_DIR) / "input" / "bindings.json");
    return b;
  }
};

TEST_P(InputLabels, NameTheFirstKeyPadButtonOrTouchButtonOfTheDevice) {
  EXPECT_EQ(input_label(game(), GetParam().button, GetParam().device), GetParam().label);
}

// Cancel on the pad and a button that does not exist both give an empty label. Test names join
// button and device, as in XboxMenu_pad, so each pair may appear once only.
INSTANTIATE_TEST_SUITE_P(
    GameBindings, InputLabels,
    ::testing::Values(LabelCase{"XboxMenu", InputDevice::keyboard, "Enter"},
                      LabelCase{"XboxMenu", InputDevice::pad, "Start"}, LabelCase{"XboxMenu", InputDevice::touch, "||"},
                      LabelCase{"XboxA", InputDevice::keyboard, "Z"}, LabelCase{"XboxA", InputDevice::pad, "A"},
                      LabelCase{"XboxB", InputDevice::keyboard, "Esc"}, LabelCase{"XboxB", InputDevice::touch, "B"},
                      LabelCase{"XboxLB", InputDevice::pad, "LB"}, LabelCase{"Cancel", InputDevice::keyboard, "Ctrl+Q"},
                      LabelCase{"Cancel", InputDevice::pad, ""}, LabelCase{"NoSuchButton", InputDevice::keyboard, ""}),
    [](const auto& tp) { return std::string(tp.param.button) + "_" + device_name(tp.param.device); });

TEST(KeyLabels, SayWhatIsPrintedOnTheKey) {
  const struct {
    const char* key;
    const char* label;
  } cases[] = {{"Return", "Enter"},        {"Escape", "Esc"}, {"Digit7", "7"},    {"Keypad3", "Keypad 3"},
               {"KeypadPlus", "Keypad +"}, {"UpArrow", "Up"}, {"Space", "Space"}, {"P", "P"}};
  for (const auto& c : cases) EXPECT_EQ(key_label(KeyChord{*key_named(c.key)}), c.label) << c.key;
  // The first flag after the key is Ctrl, and it puts "Ctrl+" in front of the key's own label.
  EXPECT_EQ(key_label(KeyChord{*key_named("Q"), true, false, false}), "Ctrl+Q");
}

}  // namespace
}  // namespace torvund::testing
