/*
 * Fills the placeholders of one translated template with the settings' current values. This
 * happens once, on the first frame, so a setting changed later does not alter the line already
 * shown.
 */
#include "ui/comfort_settings_line.hpp"

#include <string>

#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_state/game_settings.hpp"

namespace torvund {
namespace {

// Replaces the first occurrence only; a template without the tag comes back unchanged.
std::string replaced(std::string s, std::string_view tag, const std::string& value) {
  if (const auto at = s.find(tag); at != std::string::npos) s.replace(at, tag.size(), value);
  return s;
}

}  // namespace

void ComfortSettingsLine::describe(FieldList<ComfortSettingsLine>& f) { f.add("Line", &ComfortSettingsLine::Line); }

void ComfortSettingsLine::first_frame() {
  Engine& e = engine();
  const Language language = language_of(read_setting(e, kLanguageSetting)).value_or(Language::english);
  const auto t = [&](std::string_view key) { return game_text(e, key, language); };
  const int scale = read_setting(e, kWindowScaleSetting);
  std::string line = t("comfort.line");
  // The setting says "no shake", so the words are swapped: setting on shows "comfort.off".
  line = replaced(line, "{shake}", t(setting_on(e, kNoScreenShakeSetting) ? "comfort.off" : "comfort.on"));
  line = replaced(line, "{flash}", t(setting_on(e, kReducedFlashingSetting) ? "comfort.reduced" : "comfort.full"));
  // A scale from 1 to kMaxWindowScale is shown as a factor, 1 as "x1"; any other value, such as 0,
  // shows the "comfort.fit" text.
  line = replaced(line, "{scale}",
                  scale >= 1 && scale <= kMaxWindowScale ? "x" + std::to_string(scale) : t("comfort.fit"));
  line = replaced(line, "{full}", t(setting_on(e, kFullscreenSetting) ? "comfort.on" : "comfort.off"));
  show_text(Line, line);
}

}  // namespace torvund
