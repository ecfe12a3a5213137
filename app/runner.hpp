#pragma once

#include "app/options.hpp"

namespace torvund {

// Exit codes of the runner.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailure = 1,      // the program itself failed (a file it could not write)
  kExitContent = 2,      // content or an input file could not be loaded
  kExitReplayDrift = 3,  // a recording played back reached a different state
  kExitUsage = 64,
};

// Runs the game as the options say; returns the exit code.
int run_game(const Options& options, const char* argv0);

}  // namespace torvund
