/*
 * Stands in for a sound card by keeping a table of voices with their end times and a log of
 * events. Starting a voice or the music computes its end from the clock, and later queries compare
 * that end with the current time; nothing runs in between. Ended voices are dropped lazily, when
 * playing or stop is called for them. Calls on something already ended add no event.
 */
#include "platform/audio/recording_audio_device.hpp"

#include <limits>

namespace torvund {

namespace {
// The clock moves in whole frames; a clip that ends a hair before a frame boundary counts
// as ended there.
constexpr double kSlack = 1e-7;
}  // namespace

std::vector<AudioEvent> RecordingAudioDevice::events_of(std::string_view owner) const {
  std::vector<AudioEvent> out;
  for (const auto& e : events_) {
    if (e.owner == owner) out.push_back(e);
  }
  return out;
}

// Counts by the clock and leaves ended entries in the table, so it may be less than the table's
// size.
int RecordingAudioDevice::voices_playing() {
  int n = 0;
  for (const auto& [id, p] : voices_) n += sounding(p) ? 1 : 0;
  return n;
}

double RecordingAudioDevice::ends_at(const ClipInfo& info) const {
  // A clip of unknown length plays until stopped, which is the safer guess for game code
  // that waits for a sound to end.
  if (info.seconds < 0.0) return std::numeric_limits<double>::infinity();
  return clock_() + info.seconds;
}

// A 0.5 s clip started at 0 counts as ended at 0.49999995, because adding 1e-7 passes 0.5. An
// infinite end is never reached.
bool RecordingAudioDevice::sounding(const Playing& p) const { return p.loop || clock_() + kSlack < p.ends; }

bool RecordingAudioDevice::start(const VoiceStart& v) {
  if (v.clip == nullptr) return false;
  // Starting a voice id that is already in the table replaces its entry without a stop event.
  voices_[v.voice] = Playing{std::string(v.owner), v.clip->info.name, v.loop, ends_at(v.clip->info)};
  events_.push_back({AudioEvent::Kind::play, v.voice, std::string(v.owner), v.clip->info.name, v.loop, v.gain});
  return true;
}

void RecordingAudioDevice::stop(VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Logged before the erase, which destroys the owner and clip read here.
  if (sounding(it->second))
    events_.push_back({AudioEvent::Kind::stop, voice, it->second.owner, it->second.clip, it->second.loop, 0.0f});
  voices_.erase(it);
}

bool RecordingAudioDevice::playing(VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  if (sounding(it->second)) return true;
  voices_.erase(it);
  return false;
}

void RecordingAudioDevice::set_gain(VoiceId voice, float gain) {
  // playing() erases an ended voice, so past this line the lookup by at() must succeed.
  if (!playing(voice)) return;
  const Playing& p = voices_.at(voice);
  events_.push_back({AudioEvent::Kind::gain, voice, p.owner, p.clip, p.loop, gain});
}

void RecordingAudioDevice::start_music(const ClipInfo& info, bool loop, float gain) {
  music_on_ = true;
  // Replacing a track logs only the new music_play, no music_stop for the old one.
  music_ = Playing{"", info.name, loop, ends_at(info)};
  events_.push_back({AudioEvent::Kind::music_play, 0, "", info.name, loop, gain});
}

void RecordingAudioDevice::stop_music() {
  if (music_playing()) events_.push_back({AudioEvent::Kind::music_stop, 0, "", music_.clip, music_.loop, 0.0f});
  music_on_ = false;
}

bool RecordingAudioDevice::music_playing() {
  // The end of a track is noticed only when asked about; stop_music and set_music_gain ask first.
  if (music_on_ && !sounding(music_)) music_on_ = false;
  return music_on_;
}

void RecordingAudioDevice::set_music_gain(float gain) {
  if (music_playing()) events_.push_back({AudioEvent::Kind::music_gain, 0, "", music_.clip, music_.loop, gain});
}

}  // namespace torvund
