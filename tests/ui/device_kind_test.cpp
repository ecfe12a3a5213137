// The device kind: its names, the engine's service, the command line, and the game binary
// behaving as the kind it was told (Escape on the title quits a desktop only).
#include "platform/runtime/device_kind.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/options.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/ui/menu_fixture.hpp"

namespace torvund::testing::menus {
namespace {

TEST(DeviceKindTest, NamesRoundTripAndOthersAreRefused) {
  for (DeviceKind k : {DeviceKind::desktop, DeviceKind::console, DeviceKind::handheld})
    EXPECT_EQ(device_kind_named(device_kind_name(k)), k);
  // Names must match exactly: a capital, a trailing space or an empty string gives no kind at all,
  // not the desktop.
  for (const char* bad : {"", "Desktop", "phone", "desktop "}) EXPECT_FALSE(device_kind_named(bad).has_value()) << bad;
}

TEST(DeviceKindTest, AnEngineIsADesktopUntilToldOtherwise) {
  Stage fx;
  EXPECT_EQ(fx.engine().service<Device>().kind(), DeviceKind::desktop);
  fx.engine().service<Device>().set_kind(DeviceKind::handheld);
  EXPECT_EQ(fx.engine().service<Device>().kind(), DeviceKind::handheld);
}

TEST(DeviceKindTest, CommandLineChoosesTheKind) {
  struct Case {
    std::vector<std::string> args;
    DeviceKind kind;
    bool error;
  };
  // In the two error rows the kind is only a filler, since the loop compares it just when no error
  // is expected. The last row ends after "--device", with no value to read.
  for (const Case& c :
       {Case{{}, DeviceKind::desktop, false}, Case{{"--device", "console"}, DeviceKind::console, false},
        Case{{"--device", "handheld"}, DeviceKind::handheld, false},
        Case{{"--device", "desktop"}, DeviceKind::desktop, false},
        Case{{"--device", "toaster"}, DeviceKind::desktop, true}, Case{{"--device"}, DeviceKind::desktop, true}}) {
    const ParsedOptions p = parse_options(c.args);
    EXPECT_EQ(!p.error.empty(), c.error) << p.error;
    if (!c.error) {
      EXPECT_EQ(p.options.device, c.kind);
    }
  }
  // The message must repeat the rejected value, so the player sees which word was wrong.
  EXPECT_NE(parse_options({"--device", "toaster"}).error.find("toaster"), std::string::npos);
}

// The binary on the menu test folder: Escape on the title in frame 5 of 60.
TEST(DeviceKindTest, TheBinaryQuitsFromTheTitleOnEscapeOnlyAsADesktop) {
  MenuFolder folder;
  const std::string script = (folder.root() / "escape.json").string();
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the binary reads it.
  std::ofstream(script)
      << R"({"events": [{"frame": 5, "key": "Escape", "down": true}, {"frame": 6, "key": "Escape", "down": false}]})";
  struct Case {
    const char* device;
    int frames_run;
  };
  // The first case passes no option and must behave like the desktop. A quit stops the run at
  // frame 5, where Escape goes down; otherwise it lasts all 60 frames.
  for (const Case& c :
       {Case{"", 5}, Case{"--device desktop", 5}, Case{"--device handheld", 60}, Case{"--device console", 60}}) {
    SCOPED_TRACE(c.device);
    const std::string dump = (folder.root() / "dump.json").string();
    const auto r = run_binary("--headless --frames 60 --content " + folder.root().string() + " --input " + script +
                              " --dump " + dump + " " + c.device);
    // Checked before the dump is read: all cases share one dump path, so a failed run could leave
    // the previous case's state there.
    ASSERT_EQ(r.code, 0) << r.output;
    const auto state = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(state["frame"], c.frames_run);
    // The scene is the title for every kind, so on a handheld or console Escape must not lead to
    // another screen either.
    EXPECT_EQ(state["scene"], "open_title_01");
  }
}

}  // namespace
}  // namespace torvund::testing::menus
