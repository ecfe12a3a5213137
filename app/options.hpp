#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/device_kind.hpp"

namespace torvund {

// The command line of the game (see README.md).
struct Options {
  bool headless = false;
  std::optional<long long> frames;   // headless: how many frames to run
  std::optional<std::string> scene;  // name or build index
  std::optional<std::string> input_file;
  std::optional<std::string> record_file;
  std::optional<std::string> dump_file;
  std::optional<std::string> trace_file;   // headless: the dump of every frame, one JSON line each
  std::vector<std::string> trace_objects;  // only these objects (by name) in the trace; empty: all
  std::optional<long long> soak_seconds;   // headless: play by itself through every scene (--soak)
  std::optional<std::string> settings_file;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> content_dir;
  std::optional<bool> fullscreen;
  std::optional<std::string> screenshot_file;
  std::optional<long long> screenshot_frame;
  bool watch = false;  // load the scene again when its files change (--watch, with --scene)
  DeviceKind device = DeviceKind::desktop;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the line was good
};

ParsedOptions parse_options(const std::vector<std::string>& args);
std::string usage_text();

}  // namespace torvund
