/*
 * Plays sounds by name through a replaceable device and keeps their gains in step with the mixer.
 * play() resolves a name to a decoded clip, starts it under a new id and keeps a Voice that holds
 * the clip; later calls use that id. serial_ marks the current set of decoded clips: replacing the
 * device or forgetting the clips takes a new one, so SoundClip references resolve again. In
 * playback, a clip that cannot be loaded leads to one warning and no sound.
 */
#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "platform/audio/recording_audio_device.hpp"
#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// Serials are process-wide, so a reference cached by one engine's system is never taken for
// another's, even at the same address.
std::uint64_t next_serial() {
  static std::atomic<std::uint64_t> serial{0};
  return ++serial;
}

float clamp_volume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine),
      device_(std::make_unique<RecordingAudioDevice>([&engine] { return engine.time().unscaled_time(); })),
      serial_(next_serial()) {
  mixer_.set_on_change([this](std::string_view group) { group_changed(group); });
}

// Voices and clips let go of their decoded sounds before the device that made them closes.
AudioSystem::~AudioSystem() {
  for (const auto& [id, v] : voices_) device_->stop(id);
  voices_.clear();
  if (music_) device_->stop_music();
  clips_.clear();
  mixer_.set_on_change(nullptr);
}

RecordingAudioDevice* AudioSystem::recording() { return dynamic_cast<RecordingAudioDevice*>(device_.get()); }

void AudioSystem::use_device(std::unique_ptr<AudioDevice> device) {
  // Ids are kept across the swap, so sources go on using theirs. start() takes no position, so
  // what was sounding begins again on the new device.
  std::vector<VoiceId> sounding;
  for (const auto& [id, v] : voices_) {
    if (device_->playing(id)) sounding.push_back(id);
  }
  std::sort(sounding.begin(), sounding.end());  // start order, for a stable recording
  const bool music_on = music_ && device_->music_playing();
  for (const auto& [id, v] : voices_) device_->stop(id);
  device_->stop_music();

  std::unordered_map<VoiceId, Voice> old = std::move(voices_);
  voices_.clear();
  clips_.clear();
  device_ = std::move(device);
  // Clips cached in SoundClip references were decoded by the old device; a new serial keeps them
  // from being played on this one.
  serial_ = next_serial();

  for (const VoiceId id : sounding) {
    Voice v = std::move(old.at(id));
    try {
      v.clip = load(v.clip->info.name);
    } catch (const ClipError& e) {
      warn_once(v.clip->info.name, std::string("audio: ") + e.what());
      continue;
    }
    if (device_->start({id, v.clip.get(), v.loop, gain_of(v.volume, v.group), v.owner}))
      voices_.emplace(id, std::move(v));
  }
  if (music_on) {
    try {
      device_->start_music(music_->info, music_->loop, gain_of(music_->volume, music_group_));
    } catch (const ClipError& e) {
      warn_once(music_->name, std::string("audio: ") + e.what());
      music_.reset();
    }
  } else {
    music_.reset();
  }
}

std::filesystem::path AudioSystem::sounds_folder() const { return engine_.content().root() / "sounds"; }

std::shared_ptr<const Clip> AudioSystem::load(std::string_view name) {
  const std::string key(name);
  // A null entry marks a name that failed in resolve(); here it is tried again.
  if (const auto it = clips_.find(key); it != clips_.end() && it->second) return it->second;
  auto clip = std::make_shared<Clip>();
  const std::filesystem::path file = locate_clip(sounds_folder(), name);
  engine_.content().note_read(file);
  clip->info = probe_clip(file, key);
  check_effect_clip(clip->info);
  clip->sound = device_->load_effect(clip->info);
  // Stored only after the steps above succeeded, so a throw leaves no half-built entry.
  clips_[key] = clip;
  return clip;
}

void AudioSystem::forget_clips() {
  // Voices hold their own reference to the clip, so forgetting it here does not take it from a
  // sound still playing.
  clips_.clear();
  warned_.clear();
  serial_ = next_serial();
}

// Looks in the reference itself, then in clips_, then on disk. A failure is kept as null in both
// caches, so a bad name is not looked up on disk again at each play.
std::shared_ptr<const Clip> AudioSystem::resolve(const SoundClip& ref) {
  if (ref.empty()) return nullptr;
  if (ref.cached_by_ == serial_) return ref.cached_;
  std::shared_ptr<const Clip> clip;
  if (const auto it = clips_.find(ref.name()); it != clips_.end()) {
    clip = it->second;
  } else {
    try {
      clip = load(ref.name());
    } catch (const ClipError& e) {
      clips_[ref.name()] = nullptr;  // failed names are not tried again
      warn_once(ref.name(), std::string("audio: ") + e.what());
    }
  }
  ref.cached_ = clip;
  ref.cached_by_ = serial_;
  return clip;
}

void AudioSystem::warn_once(const std::string& key, const std::string& text) {
  if (warned_.insert(key).second) log_warning(text);
}

float AudioSystem::gain_of(float volume, std::string_view group) {
  // The prefix keeps a group's warning key apart from that of a clip with the same name.
  if (!mixer_.has_parameter(group))
    warn_once("group:" + std::string(group), "audio: no mixer group '" + std::string(group) + "'; playing at 0 dB");
  // Volume 0.5 in a group at -20 dB gives 0.5 * 0.1 = 0.05.
  return clamp_volume(volume) * mixer_.gain(group);
}

VoiceId AudioSystem::play(const SoundClip& clip, bool loop, float volume, std::string_view group,
                          std::string_view owner) {
  auto c = resolve(clip);
  if (!c) return 0;
  const VoiceId id = next_voice_++;
  // The volume is stored without the group gain, so group_changed() can work out the product
  // afresh.
  Voice v{c, loop, clamp_volume(volume), std::string(group), std::string(owner)};
  if (!device_->start({id, c.get(), loop, gain_of(v.volume, v.group), owner})) return 0;
  voices_.emplace(id, std::move(v));
  return id;
}

void AudioSystem::stop(VoiceId voice) {
  if (voices_.erase(voice) == 0) return;
  device_->stop(voice);
}

bool AudioSystem::playing(VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  if (device_->playing(voice)) return true;
  // Finished voices are removed on query, so one nobody asks about stays in the map until it is
  // stopped or the device is replaced.
  voices_.erase(it);
  return false;
}

void AudioSystem::set_volume(VoiceId voice, float volume) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = clamp_volume(volume);
  device_->set_gain(voice, gain_of(it->second.volume, it->second.group));
}

void AudioSystem::group_changed(std::string_view group) {
  // Collected and sorted because the map has no stable order; the device then gets the changes in
  // start order.
  std::vector<VoiceId> ids;
  for (const auto& [id, v] : voices_) {
    if (v.group == group) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  for (const VoiceId id : ids) device_->set_gain(id, gain_of(voices_.at(id).volume, group));
  if (music_ && group == music_group_) device_->set_music_gain(gain_of(music_->volume, music_group_));
}

bool AudioSystem::play_music(const SoundClip& clip, bool loop, float volume) {
  if (clip.empty()) {
    stop_music();
    return true;
  }
  // The new loop and volume are ignored when the same track is still playing.
  if (music_ && music_->name == clip.name() && device_->music_playing()) return true;
  Music m;
  m.name = clip.name();
  m.loop = loop;
  m.volume = clamp_volume(volume);
  try {
    // Music is probed but not decoded here, as the device streams it. If the probe throws, the
    // device has not been touched and the old track goes on.
    m.info = probe_clip(locate_clip(sounds_folder(), clip.name()), clip.name());
    device_->start_music(m.info, m.loop, gain_of(m.volume, music_group_));
  } catch (const ClipError& e) {
    warn_once(clip.name(), std::string("audio: ") + e.what());
    return false;
  }
  music_ = std::make_unique<Music>(std::move(m));
  return true;
}

void AudioSystem::stop_music() {
  if (!music_) return;
  device_->stop_music();
  music_.reset();
}

bool AudioSystem::music_playing() {
  // Clears the record of a track that has ended, so callers may use music_ after a true result.
  if (music_ && !device_->music_playing()) music_.reset();
  return music_ != nullptr;
}

std::string AudioSystem::music_name() { return music_playing() ? music_->name : std::string(); }

void AudioSystem::set_music_volume(float volume) {
  if (!music_playing()) return;
  music_->volume = clamp_volume(volume);
  device_->set_music_gain(gain_of(music_->volume, music_group_));
}

void AudioSystem::set_music_group(std::string group) {
  // Kept even when nothing plays, so it applies to the next track, unlike a volume given to
  // set_music_volume().
  music_group_ = std::move(group);
  if (music_playing()) device_->set_music_gain(gain_of(music_->volume, music_group_));
}

}  // namespace torvund
