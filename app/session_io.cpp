/*
 * Wraps each engine frame: script events are fed to the input before it, and afterwards the
 * applied input is recorded and the state hash stored or compared. Script and recording may each
 * be null; neither is owned, so both must outlive this object.
 */
#include "app/session_io.hpp"

#include <cstdio>
#include <string>

#include "platform/runtime/engine.hpp"
#include "platform/runtime/state_dump.hpp"

namespace torvund {
namespace {
constexpr std::uint64_t kHashEvery = 60;
}

SessionIo::SessionIo(const InputScript* script, InputScript* recording) : script_(script), recording_(recording) {
  if (script_) player_ = std::make_unique<ScriptPlayer>(*script_);
}

void SessionIo::before_frame(std::uint64_t f, Engine& engine) {
  if (player_) player_->feed(f, engine.input());
}

bool SessionIo::after_frame(std::uint64_t f, Engine& engine) {
  if (recording_) {
    for (const auto& e : engine.input().applied()) recording_->events.push_back({f, e});
  }
  const bool checking = script_ && !script_->hashes.empty();
  if (f % kHashEvery != 0 || (!recording_ && !checking)) return true;
  const std::string hash = state_hash(engine);
  if (recording_) recording_->hashes[f] = hash;
  if (checking) {
    const auto it = script_->hashes.find(f);
    // A frame without a recorded hash passes: if the script's hashes stop at 120, frame 180 is not
    // compared.
    if (it != script_->hashes.end() && it->second != hash) {
      std::fprintf(stderr, "torvund: replay drifted at frame %llu (recorded %s, now %s)\n",
                   static_cast<unsigned long long>(f), it->second.c_str(), hash.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace torvund
