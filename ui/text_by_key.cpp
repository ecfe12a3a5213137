#include "ui/text_by_key.hpp"

#include "game_kit/texts.hpp"
#include "game_state/game_settings.hpp"
#include "platform/runtime/device_kind.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/ui/text.hpp"

namespace torvund {

void TextByKey::describe(FieldList<TextByKey>& f) {
  f.add("key", &TextByKey::key).add("keyConsole", &TextByKey::keyConsole).add("keyHandheld", &TextByKey::keyHandheld);
}

const std::string& TextByKey::key_for_device() const {
  switch (engine().service<Device>().kind()) {
    case DeviceKind::console:
      if (!keyConsole.empty()) return keyConsole;
      break;
    case DeviceKind::handheld:
      if (!keyHandheld.empty()) return keyHandheld;
      break;
    case DeviceKind::desktop: break;
  }
  return key;
}

void TextByKey::first_frame() {
  const int language = read_setting(engine(), kLanguageSetting);
  if (language != kEnglish && language != kSpanish) return;
  Text* text = object().get<Text>();
  if (text == nullptr) return;
  text->set_text(game_text(engine(), key_for_device(), language == kEnglish ? Language::english : Language::spanish));
}

}  // namespace torvund
