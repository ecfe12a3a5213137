/*
 * Turns the command line into an exit code: a bad line, help and version are answered here, and
 * everything else goes to run_game.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/runner.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const torvund::ParsedOptions parsed = torvund::parse_options(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "torvund: %s\n%s", parsed.error.c_str(), torvund::usage_text().c_str());
    return torvund::kExitUsage;
  }
  if (parsed.options.help) {
    std::fputs(torvund::usage_text().c_str(), stdout);
    return torvund::kExitOk;
  }
  if (parsed.options.version) {
    std::printf("torvund %s\n", TORVUND_VERSION);
    return torvund::kExitOk;
  }
  // Loading errors that run_game catches come back as exit codes; what still escapes it ends as
  // kExitFailure.
  try {
    return torvund::run_game(parsed.options, argv[0]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torvund: %s\n", e.what());
    return torvund::kExitFailure;
  }
}
