#pragma once

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace torvund::testing {

struct BinaryRun {
  int code = -1;       // exit code, -1 when the process did not exit normally
  std::string output;  // stdout and stderr together
};

// Runs a shell command and gathers its stdout and stderr together.
inline BinaryRun run_command(const std::string& command) {
  BinaryRun r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Runs the game binary with the shipped content (or the --content the arguments give later,
// which wins) and an optional environment prefix such as "SDL_VIDEODRIVER=dummy".
inline BinaryRun run_binary(const std::string& args, const std::string& env = "") {
  return run_command(env + " " + TORVUND_BINARY + " --content " + TORVUND_CONTENT_DIR + " " + args);
}

}  // namespace torvund::testing
