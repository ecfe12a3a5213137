/*
 * Plays voices on SDL_mixer channels and streams one music track. owner_ and channel_of_ are two
 * views of the same pairing, from channel to voice and back, and must change together. SDL_mixer's
 * audio thread touches neither: it only raises a flag per channel, which the game thread consumes
 * in playing() or free_channel() before releasing the channel. open() must succeed before anything
 * else, and the destructor undoes its steps.
 */
#include "platform/audio/sdl_audio_device.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/log.hpp"

namespace torvund {
namespace {

// Set from SDL_mixer's audio thread when a channel finishes; read and cleared on the game
// thread. Sized for the most channels we ever allocate, so it never moves under that thread.
std::array<std::atomic<bool>, SdlAudioDevice::kMaxChannels> g_finished{};
// Claimed by open() and given back on each of its failure paths and by the destructor.
std::atomic<bool> g_open{false};

// Only sets a flag, because SDL_mixer functions must not be called from this callback.
void SDLCALL channel_finished(int channel) {
  if (channel >= 0 && channel < SdlAudioDevice::kMaxChannels)
    g_finished[static_cast<std::size_t>(channel)].store(true, std::memory_order_release);
}

// Reads and clears in one step, so a finish reported in between is not lost. The answer is true
// once per finish, so a caller that gets true for a voice's channel must release it or the voice
// would seem to play on.
bool take_finished(int channel) {
  return g_finished[static_cast<std::size_t>(channel)].exchange(false, std::memory_order_acq_rel);
}

int mix_volume(float gain) {
  const float g = std::clamp(std::isnan(gain) ? 0.0f : gain, 0.0f, 1.0f);
  return static_cast<int>(std::lround(g * static_cast<float>(MIX_MAX_VOLUME)));
}

// The caller owns the handle; the loaders here take it over through their last argument, 1, which
// closes it whether or not loading works.
SDL_RWops* open_file(const ClipInfo& info) {
  SDL_RWops* rw = SDL_RWFromFile(info.file.string().c_str(), "rb");
  if (rw == nullptr) throw ClipError(info.file.string() + ": cannot open: " + SDL_GetError());
  return rw;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
  if (g_open.exchange(true)) {
    log_warning("audio: a sound device is already open; this one stays silent");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_warning(std::string("audio: no sound device: ") + SDL_GetError());
    g_open = false;
    return nullptr;
  }
  // Only a warning: WAV sounds still play without the OGG decoder.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    log_warning(std::string("audio: OGG decoding unavailable: ") + Mix_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_warning(std::string("audio: cannot open the sound device: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
    return nullptr;
  }
  // Flags left by an earlier device would make new voices look finished, so they are cleared
  // before the callback is installed.
  for (auto& f : g_finished) f.store(false);
  Mix_ChannelFinished(&channel_finished);
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  // Sized by what SDL_mixer really allocated, as each index in owner_ is used as a channel number.
  device->owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  return device;
}

// Playback is halted and the track freed while the mixer is still open. g_open is cleared last, so
// another open() cannot start while this one is shutting down.
SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  music_.reset();
  Mix_ChannelFinished(nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

// -1 asks for the count without changing it.
int SdlAudioDevice::channels_allocated() const { return Mix_AllocateChannels(-1); }

int SdlAudioDevice::channels_in_use() {
  // Called for its sweep, which releases finished channels so that the map holds only voices still
  // sounding.
  free_channel();
  return static_cast<int>(channel_of_.size());
}

std::shared_ptr<void> SdlAudioDevice::load_effect(const ClipInfo& info) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(info.file, ec);
  if (ec) throw ClipError(info.file.string() + ": cannot read: " + ec.message());
  if (size > kMaxEffectFileBytes)
    throw ClipError(info.file.string() + ": larger than " + std::to_string(kMaxEffectFileBytes) +
                    " bytes; play long sounds as music");
  SDL_RWops* rw = nullptr;
  std::string bytes;
  if (info.wav_length_field != 0) {
    // The data chunk claims more than the file holds: the decoder gets the file with the
    // length it holds (a RIFF length field is little-endian).
    std::ifstream in(info.file, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    // Writes the value lowest byte first: 1000 becomes E8 03 00 00. Positions past the end of the
    // buffer are skipped.
    const auto put = [&](std::uintmax_t at, std::uint32_t v) {
      for (int i = 0; i < 4 && at + static_cast<std::uintmax_t>(i) < bytes.size(); ++i)
        bytes[static_cast<std::size_t>(at) + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xffu);
    };
    put(info.wav_length_field, info.wav_held);
    // The RIFF size at offset 4 counts what follows its own 8-byte header, so a 1044-byte file
    // gets 1036.
    put(4, static_cast<std::uint32_t>(bytes.size() - 8));
    // SDL reads straight from this memory without copying it, which is why bytes is declared
    // outside the branch and outlives the decoding below. The file size cap keeps the length
    // within an int.
    rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) throw ClipError(info.file.string() + ": cannot open: " + SDL_GetError());
  } else {
    rw = open_file(info);
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (chunk == nullptr) throw ClipError(info.file.string() + ": cannot decode: " + Mix_GetError());
  // The deleter restores the type, so whoever holds the clip's sound as void still frees it
  // through SDL_mixer.
  return std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
}

// Bookkeeping only: it does not halt the channel. The map entry goes first, because its key is
// read from owner_.
void SdlAudioDevice::release(int channel) {
  const auto c = static_cast<std::size_t>(channel);
  if (owner_[c] != 0) channel_of_.erase(owner_[c]);
  owner_[c] = 0;
}

int SdlAudioDevice::free_channel() {
  int found = -1;
  // Does not stop at the first free channel, so every finished one is released in the same pass.
  for (std::size_t c = 0; c < owner_.size(); ++c) {
    const int ch = static_cast<int>(c);
    if (owner_[c] != 0 && take_finished(ch)) release(ch);
    if (owner_[c] == 0 && found < 0) found = ch;
  }
  if (found >= 0) return found;
  const int have = static_cast<int>(owner_.size());
  if (have >= kMaxChannels) {
    if (!warned_full_) log_warning("audio: all " + std::to_string(kMaxChannels) + " mixing channels are busy");
    warned_full_ = true;
    return -1;
  }
  // Doubles from 32 up to 1024. The first new channel has the old count as its index: growing from
  // 32 to 64 returns 32.
  const int now = Mix_AllocateChannels(std::min(have * 2, kMaxChannels));
  owner_.resize(static_cast<std::size_t>(std::max(now, have)), 0);
  return now > have ? have : -1;
}

bool SdlAudioDevice::start(const VoiceStart& v) {
  if (v.clip == nullptr || v.clip->sound == nullptr) return false;
  // Restarting a voice frees its old channel first; otherwise two channels would name one voice
  // and the map could find only the newer.
  if (channel_of_.contains(v.voice)) stop(v.voice);
  const int ch = free_channel();
  if (ch < 0) return false;
  // Halted before the flag is cleared: halting a busy channel reports it finished.
  Mix_HaltChannel(ch);
  // A flag left set here would end the new voice at its first playing() call.
  take_finished(ch);
  // Set before playback, so the sound does not begin at the volume of the channel's previous
  // voice.
  Mix_Volume(ch, mix_volume(v.gain));
  if (Mix_PlayChannel(ch, static_cast<Mix_Chunk*>(v.clip->sound.get()), v.loop ? -1 : 0) < 0) {
    if (warned_play_.insert(v.clip->info.name).second)
      log_warning("audio: cannot play '" + v.clip->info.name + "': " + Mix_GetError());
    return false;
  }
  // Recorded only after the play succeeded, so a failed start leaves the channel free.
  owner_[static_cast<std::size_t>(ch)] = v.voice;
  channel_of_[v.voice] = ch;
  return true;
}

void SdlAudioDevice::stop(VoiceId voice) {
  const auto it = channel_of_.find(voice);
  if (it == channel_of_.end()) return;
  const int ch = it->second;
  Mix_HaltChannel(ch);
  // The halt above raised the finished flag for this voice; it is consumed here so it cannot be
  // taken for the end of the next one.
  take_finished(ch);
  release(ch);
}

bool SdlAudioDevice::playing(VoiceId voice) {
  const auto it = channel_of_.find(voice);
  if (it == channel_of_.end()) return false;
  if (!take_finished(it->second)) return true;
  release(it->second);
  return false;
}

void SdlAudioDevice::set_gain(VoiceId voice, float gain) {
  // Also releases a voice that has just finished, so its channel is not adjusted and at() finds an
  // entry.
  if (!playing(voice)) return;
  Mix_Volume(channel_of_.at(voice), mix_volume(gain));
}

void SdlAudioDevice::start_music(const ClipInfo& info, bool loop, float gain) {
  // Opened before the old track stops, so a track that will not load leaves the old one on.
  Mix_Music* m = Mix_LoadMUSType_RW(open_file(info), info.format == ClipFormat::ogg ? MUS_OGG : MUS_WAV, 1);
  if (m == nullptr) throw ClipError(info.file.string() + ": cannot decode: " + Mix_GetError());
  // Halted before the assignment below, which frees the old track.
  Mix_HaltMusic();
  music_ = std::shared_ptr<void>(m, [](void* p) { Mix_FreeMusic(static_cast<Mix_Music*>(p)); });
  Mix_VolumeMusic(mix_volume(gain));
  // Music counts plays, so 1 is once; for channels the count is of extra repeats, where 0 is once.
  // A failure here is logged, not thrown.
  if (Mix_PlayMusic(m, loop ? -1 : 1) != 0 && warned_play_.insert(info.name).second)
    log_warning("audio: cannot play music '" + info.name + "': " + Mix_GetError());
}

void SdlAudioDevice::stop_music() {
  Mix_HaltMusic();
  music_.reset();
}

// The track stays loaded after it ends, so the pointer alone does not tell.
bool SdlAudioDevice::music_playing() { return music_ != nullptr && Mix_PlayingMusic() != 0; }

void SdlAudioDevice::set_music_gain(float gain) { Mix_VolumeMusic(mix_volume(gain)); }

}  // namespace torvund
