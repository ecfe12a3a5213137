#include "platform/diagnostics/soak_driver.hpp"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/diagnostics/memory_probe.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/key_names.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

namespace {

constexpr std::uint64_t kFramesPerSecond = 60;
constexpr std::uint64_t kKeyTag = 4;  // "key:" before a held key's name

}  // namespace

SoakDriver::SoakDriver(Engine& engine, Options options)
    : engine_(engine), options_(options), random_(options.seed ^ 0x50a4c0ffeeULL) {
  const std::filesystem::path file = engine.content().root() / "input" / "bindings.json";
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    try {
      const Bindings b = Bindings::read(file);
      for (const auto& button : b.buttons) buttons_.push_back(button.name);
      for (const auto& axis : b.axes) axes_.push_back(axis.name);
    } catch (const ContentError& e) {
      log_warning(std::string("soak: no named input: ") + e.what());
    }
  }
  for (const KeyName& k : all_key_names()) keys_.emplace_back(k.name);

  ContentLibrary& content = engine.content();
  const auto& order = content.project().build_order;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (content.scene_index(order[i]) != static_cast<int>(i)) continue;  // listed before
    const std::filesystem::path json = content.scene_path(order[i]);
    std::filesystem::path map = json;
    map.replace_extension(".tmj");
    if (std::filesystem::exists(json, ec) || std::filesystem::exists(map, ec)) {
      walk_.push_back(static_cast<int>(i));
      try {
        (void)content.scene(static_cast<int>(i));
      } catch (const ContentError& e) {
        if (scene_problem_.empty()) scene_problem_ = e.what();
      }
    } else {
      unmade_.push_back(order[i]);
    }
  }
  if (walk_.empty()) walk_.push_back(0);
  const auto at = std::find(walk_.begin(), walk_.end(), engine.scenes().active_index());
  start_ = at == walk_.end() ? 0 : static_cast<std::size_t>(at - walk_.begin());
  const auto scenes = static_cast<std::uint64_t>(walk_.size());
  total_frames_ = static_cast<std::uint64_t>(std::max(0.0, options_.total_seconds) * kFramesPerSecond);
  frames_per_scene_ =
      std::clamp<std::uint64_t>(total_frames_ / (scenes * 6), 2 * kFramesPerSecond, 60 * kFramesPerSecond);
}

int SoakDriver::visiting() const { return walk_[(start_ + static_cast<std::size_t>(visit_)) % walk_.size()]; }

void SoakDriver::before_frame(std::uint64_t) { queue_random_input(); }

void SoakDriver::after_frame(std::uint64_t frame) {
  // The first frame of a visit has run once the load it asked for happened and the scene's
  // objects had their first frame: two frames after the request (one at start-up).
  if (sample_due_ && frame >= scene_started_ + (visit_ == 0 ? 1 : 2)) {
    sample_due_ = false;
    samples_.push_back({cycle_, visiting(), frame, heap_bytes_in_use(), resident_bytes()});
  }
  if (frame - scene_started_ >= frames_per_scene_) {
    switch_scene();
    scene_started_ = frame;
  }
}

void SoakDriver::queue_random_input() {
  InputState& input = engine_.input();
  auto pick = [this](const std::vector<std::string>& from) -> const std::string& {
    return from[static_cast<std::size_t>(random_.range_int(0, static_cast<int>(from.size())))];
  };
  // About ten changes a second: presses held for a few frames to a few seconds, the sticks
  // pushed about, and now and then a key of the keyboard itself.
  const float roll = random_.value();
  if (roll < 0.12f && !buttons_.empty()) {
    const std::string& name = pick(buttons_);
    const auto held = std::find(held_.begin(), held_.end(), name);
    input.queue({InputEvent::Kind::button, name, held == held_.end() ? 1.0f : 0.0f});
    if (held == held_.end())
      held_.push_back(name);
    else
      held_.erase(held);
    ++events_;
  } else if (roll < 0.17f && !axes_.empty()) {
    static constexpr float kValues[] = {-1.0f, -0.5f, 0.0f, 0.0f, 0.5f, 1.0f};
    input.queue({InputEvent::Kind::axis, pick(axes_), kValues[random_.range_int(0, 6)]});
    ++events_;
  } else if (roll < 0.175f && !keys_.empty()) {
    const std::string name = "key:" + pick(keys_);
    const auto held = std::find(held_.begin(), held_.end(), name);
    input.queue({InputEvent::Kind::key, name.substr(kKeyTag), held == held_.end() ? 1.0f : 0.0f});
    if (held == held_.end())
      held_.push_back(name);
    else
      held_.erase(held);
    ++events_;
  }
}

void SoakDriver::switch_scene() {
  // Let go of everything, as a player putting the pad down would, so no press carries over.
  for (const auto& name : held_) {
    if (name.rfind("key:", 0) == 0) {
      engine_.input().queue({InputEvent::Kind::key, name.substr(kKeyTag), 0.0f});
    } else {
      engine_.input().queue({InputEvent::Kind::button, name, 0.0f});
    }
  }
  held_.clear();
  for (const auto& axis : axes_) engine_.input().queue({InputEvent::Kind::axis, axis, 0.0f});

  const auto count = static_cast<int>(walk_.size());
  ++visit_;
  if (visit_ % count == 0) ++cycle_;
  // The walk keeps its own place, not the game's: a scene that moves on by itself (a title
  // card) must not make the walk skip the next one.
  engine_.scenes().load(visiting());
  sample_due_ = true;
}

bool SoakDriver::note_unmade_scene(const std::string& error) {
  for (const auto& name : unmade_) {
    if (error.find("/scenes/" + name + ".json: file not found") == std::string::npos) continue;
    if (std::find(unmade_reached_.begin(), unmade_reached_.end(), name) == unmade_reached_.end())
      unmade_reached_.push_back(name);
    return true;
  }
  return false;
}

std::string SoakDriver::memory_growth() const {
  // Scene by scene, the lowest heap seen in the earlier half of the cycles after warm-up
  // against the lowest in the later half: live objects come and go with the input, a leak
  // raises the floor.
  const int last = samples_.empty() ? 0 : samples_.back().cycle;
  if (last < 2) return {};
  const int middle = (1 + last) / 2;
  std::map<int, std::pair<std::uint64_t, std::uint64_t>> floors;  // scene -> (earlier, later)
  for (const Sample& s : samples_) {
    if (s.cycle < 1) continue;
    auto [it, added] = floors.try_emplace(s.scene, UINT64_MAX, UINT64_MAX);
    auto& slot = s.cycle <= middle ? it->second.first : it->second.second;
    slot = std::min(slot, s.heap_bytes);
  }
  for (const auto& [scene, f] : floors) {
    const auto [earlier, later] = f;
    if (earlier == UINT64_MAX || later == UINT64_MAX || later <= earlier) continue;
    const auto allowed = std::max<std::uint64_t>(
        options_.slack_bytes, static_cast<std::uint64_t>(static_cast<double>(earlier) * options_.slack_fraction));
    if (later - earlier > allowed) {
      // The heap is shared, so every scene's floor rises with a leak anywhere: name the scene
      // during whose visits the heap grew most.
      std::map<int, std::int64_t> grown;
      for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
        if (samples_[i].cycle < 1) continue;
        grown[samples_[i].scene] +=
            static_cast<std::int64_t>(samples_[i + 1].heap_bytes) - static_cast<std::int64_t>(samples_[i].heap_bytes);
      }
      auto most = grown.begin();
      for (auto it = grown.begin(); it != grown.end(); ++it) {
        if (it->second > most->second) most = it;
      }
      return "heap grew from " + std::to_string(earlier) + " to " + std::to_string(later) + " bytes (scene " +
             std::to_string(scene) + ", cycles 1.." + std::to_string(middle) + " against " +
             std::to_string(middle + 1) + ".." + std::to_string(last) + "), most of it while in scene " +
             std::to_string(most->first) + " (" + std::to_string(most->second) + " bytes)";
    }
  }
  return {};
}

nlohmann::json SoakDriver::report() const {
  nlohmann::json samples = nlohmann::json::array();
  for (const Sample& s : samples_) {
    samples.push_back({{"cycle", s.cycle},
                       {"scene", s.scene},
                       {"frame", s.frame},
                       {"heap_bytes", s.heap_bytes},
                       {"resident_bytes", s.resident_bytes}});
  }
  const std::string growth = memory_growth();
  const bool long_enough = !samples_.empty() && samples_.back().cycle >= 2;
  return {{"frames_per_scene", frames_per_scene_},
          {"cycles", cycle_},
          {"input_events", events_},
          {"unmade_scenes_reached", unmade_reached_},
          {"memory", !long_enough     ? "too short to tell"
                     : growth.empty() ? "flat"
                                      : growth},
          {"peak_resident_bytes", peak_resident_bytes()},
          {"samples", std::move(samples)}};
}

}  // namespace torvund
