/*
 * Holds the process-wide registry, constructed on the first static_state() call.
 */
#include "platform/scene/static_state.hpp"

namespace torvund {

StaticState& static_state() {
  static StaticState state;
  return state;
}

}  // namespace torvund
