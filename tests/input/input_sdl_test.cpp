/*
 * Runs the real SDL controller start against a mapping file written to a temporary directory, then
 * asks SDL itself which mappings it holds. Each test writes gamecontrollerdb.txt before start_sdl,
 * collects warnings through a log sink, queries while the subsystem is up and only then calls
 * stop_sdl and deletes the directory. Where SDL cannot start its controller subsystem, the test
 * cleans up and skips.
 */
#include <cstdio>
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
  // The process id keeps test programs running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("torvund_pads_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const char* guid = "03000000aaaa0000bbbb000000007400";
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // start_sdl reads it.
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

// SDL looks through every mapping it holds for each one it adds: a file of many thousand
// lines would take minutes, so only the first kMaxMappings for this system are handed over.
TEST(InputDevicesSdl, AMappingFileOfManyThousandLinesIsCutWithOneWarning) {
  const fs::path dir = fs::temp_directory_path() / ("torvund_many_pads_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const auto guid = [](std::size_t i) {
    // 8 fixed digits and 24 padded hex digits make the 32 of a GUID, plus the terminator; i = 255
    // ends in 00ff.
    char text[33];
    std::snprintf(text, sizeof text, "03000000%024zx", i);
    return std::string(text);
  };
  const std::size_t count = InputDevices::kMaxMappings + 100;
  {
    // The inner scope closes the stream, so the file is complete before the start.
    std::ofstream out(dir / "gamecontrollerdb.txt");
    for (std::size_t i = 0; i < count; ++i) {
      out << guid(i) << ",Pad " << i << ",a:b0,b:b1,platform:" << SDL_GetPlatform() << ",\n";
      // i + count keeps these GUIDs apart from the first set. They do not use up the limit: the
      // warning speaks of 100 left out, not more.
      out << guid(i + count) << ",Elsewhere " << i << ",a:b0,platform:Nowhere,\n";  // another system's
    }
  }
  std::vector<std::string> warnings;
  ScopedLogSink sink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::warning) warnings.emplace_back(text);
  });
  InputDevices devices{Bindings{}};
  if (!devices.start_sdl(dir)) {
    fs::remove_all(dir);
    GTEST_SKIP() << "no controller subsystem here";
  }
  const auto known = [](const std::string& g) {
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(g.c_str()));
    SDL_free(mapping);
    return mapping != nullptr;
  };
  EXPECT_TRUE(known(guid(0)));
  // Indices 0 to 4095 fit a limit of 4096, so the first one left out is 4096.
  EXPECT_TRUE(known(guid(InputDevices::kMaxMappings - 1)));
  EXPECT_FALSE(known(guid(InputDevices::kMaxMappings)));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("more than 4096 mappings"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("the 100 after them are not read"), std::string::npos) << warnings[0];
  devices.stop_sdl();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace torvund
