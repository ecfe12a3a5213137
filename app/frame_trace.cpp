/*
 * Writes one line of JSON per call, holding the frame number and a full state dump whose objects
 * may first be filtered by name.
 */
#include "app/frame_trace.hpp"

#include <algorithm>

#include "platform/runtime/state_dump.hpp"

namespace torvund {

FrameTrace::FrameTrace(const std::string& path, std::vector<std::string> objects)
    : out_(path, std::ios::binary | std::ios::trunc), objects_(std::move(objects)) {}

void FrameTrace::write(std::uint64_t frame, Engine& engine) {
  Json state = dump_state(engine);
  if (!objects_.empty() && state.contains("objects")) {
    Json kept = Json::array();
    for (Json& o : state["objects"]) {
      const auto name = o.value("name", std::string{});
      // Moving empties the source entry, which is harmless because the whole array is replaced
      // after the loop.
      if (std::find(objects_.begin(), objects_.end(), name) != objects_.end()) kept.push_back(std::move(o));
    }
    state["objects"] = std::move(kept);
  }
  out_ << Json{{"frame", frame}, {"state", std::move(state)}}.dump() << '\n';
}

}  // namespace torvund
