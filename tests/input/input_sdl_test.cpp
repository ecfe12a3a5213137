#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/log.hpp"
#include "platform/input/input_devices.hpp"

namespace torvund {
namespace {

namespace fs = std::filesystem;

// The real SDL start: the player's mapping file reaches SDL's controller database and touches
// stop producing mouse clicks. Needs no display, only SDL's controller subsystem.
TEST(InputDevicesSdl, StartReadsTheMappingFileAndStopsTouchClicks) {
  const fs::path dir = fs::temp_directory_path() / ("torvund_pads_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const char* guid = "03000000aaaa0000bbbb000000007400";
  std::ofstream(dir / "gamecontrollerdb.txt")
      << "# made up for a test\n"
      << guid << ",Torvund Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,leftx:a0,lefty:a1,platform:Linux,\n";

  std::vector<std::string> warnings;
  ScopedLogSink sink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::warning) warnings.emplace_back(text);
  });
  InputDevices devices{Bindings{}};
  if (!devices.start_sdl(dir)) {
    fs::remove_all(dir);
    GTEST_SKIP() << "no controller subsystem here: " << (warnings.empty() ? "" : warnings[0]);
  }
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find("Torvund Test Pad"), std::string::npos);
  SDL_free(mapping);
  const char* hint = SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS);
  ASSERT_NE(hint, nullptr);
  EXPECT_STREQ(hint, "0");
  EXPECT_TRUE(warnings.empty()) << warnings[0];
  devices.stop_sdl();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace torvund
