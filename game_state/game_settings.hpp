#pragma once

#include <array>
#include <string_view>

namespace torvund {

class Engine;

// Every key the game keeps in the settings store, each with the one type it is read and
// written as. An absent key reads 0 (0.0 for "volumen"); the game never deletes a key. A
// store reads a key written as the other type as absent, so the type travels with the key.
//
//   key             type   written by                       read by
//   "High Score"    int    game state, options reset        game state, title menu
//   "LastScore"     int    game state (every frame), reset  title menu
//   "Language"      int    options menu (0 en, 1 es)        every text-showing component
//   "Gender_bool"   int    options menu (0 M, 1 F)          hair attachments, options menu
//   "volumen"       float  options menu (0..-80 dB)         start of the run, options menu -> mixer "vGame"
//   "souls_saved"   int    game state (Sum_souls)           nobody
//   "ejecuciones"   int    enemies, graveyard (+1)          only to add 1
//   "mismuertes"    int    game-over menu (+1 per continue) only to add 1
//   "finales"       int    credits (+1)                     only to add 1
//   "AudioSetting"  int    nobody                           ControlAudioSetting
//
// Comfort settings, each 0 (absent) by default so that the game looks as designed; a player
// sets them in the settings file (README):
//   "NoScreenShake"    int  1: the camera never quakes           ClampCamera
//   "ReducedFlashing"  int  1: no full-screen lightning flash,  Relampagos, Parpadeo,
//                           hit tints and blinks held steady     ParpadeoColor
//   "WindowScale"      int  1..8: the window that many times     the windowed game
//                           the logical screen; 0: fit display
//   "Fullscreen"       int  1: start in full screen (F11 and    the windowed game
//                           Alt+Enter change it and store it)
struct IntSetting {
  std::string_view key;
};
struct FloatSetting {
  std::string_view key;
};

inline constexpr IntSetting kHighScoreSetting{"High Score"};
inline constexpr IntSetting kLastScoreSetting{"LastScore"};
inline constexpr IntSetting kLanguageSetting{"Language"};
inline constexpr IntSetting kGenderSetting{"Gender_bool"};
inline constexpr FloatSetting kVolumeSetting{"volumen"};
inline constexpr IntSetting kSoulsSavedSetting{"souls_saved"};
inline constexpr IntSetting kKillsSetting{"ejecuciones"};
inline constexpr IntSetting kContinuesUsedSetting{"mismuertes"};
inline constexpr IntSetting kEndingsSetting{"finales"};
inline constexpr IntSetting kAudioSetting{"AudioSetting"};
inline constexpr IntSetting kNoScreenShakeSetting{"NoScreenShake"};
inline constexpr IntSetting kReducedFlashingSetting{"ReducedFlashing"};
inline constexpr IntSetting kWindowScaleSetting{"WindowScale"};
inline constexpr IntSetting kFullscreenSetting{"Fullscreen"};
inline constexpr int kMaxWindowScale = 8;

inline constexpr std::array<IntSetting, 9> kIntSettings{kHighScoreSetting,     kLastScoreSetting,  kLanguageSetting,
                                                        kGenderSetting,        kSoulsSavedSetting, kKillsSetting,
                                                        kContinuesUsedSetting, kEndingsSetting,    kAudioSetting};
inline constexpr std::array<FloatSetting, 1> kFloatSettings{kVolumeSetting};
inline constexpr std::array<IntSetting, 4> kComfortSettings{kNoScreenShakeSetting, kReducedFlashingSetting,
                                                            kWindowScaleSetting, kFullscreenSetting};

// The engine's store, through which every game component reads and writes. Without a store
// (unit tests) reads give 0 and writes are dropped.
int read_setting(Engine& engine, IntSetting setting);
float read_setting(Engine& engine, FloatSetting setting);
void write_setting(Engine& engine, IntSetting setting, int value);
void write_setting(Engine& engine, FloatSetting setting, float value);
// A switch of the settings file: on when it holds 1 (any other value is off).
bool setting_on(Engine& engine, IntSetting setting);
// What the stored settings set outside any scene, once the store is attached at the start of
// a run: the volume the player chose reaches the mixer's "vGame" before the first frame, so
// it holds in every scene and not only once the options menu has run.
void apply_stored_settings(Engine& engine);
// Hands the store's pending changes to its writer now (before the program ends).
void flush_settings(Engine& engine);

// Values of "Language", read once on a text-showing component's first frame; any other
// value leaves that component's texts as content gave them.
inline constexpr int kEnglish = 0;
inline constexpr int kSpanish = 1;

}  // namespace torvund
