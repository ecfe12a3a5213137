#include <cstdio>

#include "app/runner.hpp"
#include "platform/input/input_script.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

int run_windowed(Engine&, const Options&, const InputScript*, InputScript*) {
  std::fprintf(stderr, "torvund: this build has no window backend yet; use --headless --frames N\n");
  return kExitFailure;
}

}  // namespace torvund
