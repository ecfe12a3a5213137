/*
 * Passes typed reads and writes to the engine's settings store, which is fetched and null-checked
 * on each call, so no value is cached here. The setting's type selects the overload, which keeps
 * integer and float keys apart.
 */
#include "game_state/game_settings.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/settings/settings_store.hpp"

namespace torvund {

int read_setting(Engine& engine, IntSetting setting) {
  const SettingsStore* store = engine.settings();
  return store ? store->get_int(setting.key) : 0;
}

float read_setting(Engine& engine, FloatSetting setting) {
  const SettingsStore* store = engine.settings();
  return store ? store->get_float(setting.key) : 0.0f;
}

void write_setting(Engine& engine, IntSetting setting, int value) {
  if (SettingsStore* store = engine.settings()) store->set_int(setting.key, value);
}

void write_setting(Engine& engine, FloatSetting setting, float value) {
  if (SettingsStore* store = engine.settings()) store->set_float(setting.key, value);
}

bool setting_on(Engine& engine, IntSetting setting) { return read_setting(engine, setting) == 1; }

void apply_stored_settings(Engine& engine) {
  // With no stored volume this sends 0.0, the top of the 0 to -80 dB range, so a first run starts
  // at full level.
  engine.service<AudioSystem>().mixer().set_parameter(AudioMixer::kGameGroup, read_setting(engine, kVolumeSetting));
}

void flush_settings(Engine& engine) {
  if (SettingsStore* store = engine.settings()) store->request_flush();
}

}  // namespace torvund
