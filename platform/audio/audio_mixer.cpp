/*
 * Keeps named volumes in decibels and turns them into linear gains; a stored change calls the
 * listener, which can read the new value at once.
 */
#include "platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace torvund {

namespace {
// Callers filter NaN first, since std::clamp would pass it through.
float clamp_db(float db) { return std::clamp(db, AudioMixer::kSilentDb, AudioMixer::kFullDb); }
}  // namespace

AudioMixer::AudioMixer() {
  db_.emplace(std::string(kGameGroup), kFullDb);
  db_.emplace(std::string(kMusicGroup), kFullDb);
}

float AudioMixer::db_to_gain(float db) {
  // -20 dB gives 0.1. At -80 the formula would give 0.0001, so the bottom of the range is cut to
  // true silence.
  if (std::isnan(db) || db <= kSilentDb) return 0.0f;
  return std::pow(10.0f, clamp_db(db) / 20.0f);
}

bool AudioMixer::has_parameter(std::string_view name) const { return db_.find(name) != db_.end(); }

std::optional<float> AudioMixer::parameter(std::string_view name) const {
  const auto it = db_.find(name);
  if (it == db_.end()) return std::nullopt;
  return it->second;
}

bool AudioMixer::set_parameter(std::string_view name, float db) {
  const auto it = db_.find(name);
  if (it == db_.end() || std::isnan(db)) return false;
  it->second = clamp_db(db);
  if (on_change_) on_change_(name);
  return true;
}

void AudioMixer::add_parameter(std::string name, float db) {
  const float kept = std::isnan(db) ? kFullDb : clamp_db(db);
  auto [it, fresh] = db_.insert_or_assign(std::move(name), kept);
  (void)fresh;
  // name may have been moved from, so the listener gets the key held by the map.
  if (on_change_) on_change_(it->first);
}

float AudioMixer::gain(std::string_view group) const {
  const auto it = db_.find(group);
  return it == db_.end() ? 1.0f : db_to_gain(it->second);
}

}  // namespace torvund
