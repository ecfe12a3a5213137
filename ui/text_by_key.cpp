/*
 * The first frame reads the language setting, and the text then takes one of two ways. Without
 * `button` it is looked up by device kind and set once. With `button`, each frame compares the
 * device in use with the one last named and rewrites the text only when they differ. While
 * `language_` is unset, neither way writes anything.
 */
#include "ui/text_by_key.hpp"

#include "game_kit/input_prompt.hpp"
#include "game_kit/texts.hpp"
#include "game_state/game_settings.hpp"
#include "platform/runtime/device_kind.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/ui/text.hpp"

namespace torvund {

void TextByKey::describe(FieldList<TextByKey>& f) {
  f.add("key", &TextByKey::key)
      .add("keyConsole", &TextByKey::keyConsole)
      .add("keyHandheld", &TextByKey::keyHandheld)
      .add("button", &TextByKey::button);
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
  language_ = language == kEnglish ? Language::english : Language::spanish;
  if (!button.empty()) {
    // `named_` is still empty on this call, so it differs from whatever device is in use and the
    // prompt is filled in at once.
    every_frame();
    return;
  }
  Text* text = object().get<Text>();
  if (text == nullptr) return;
  text->set_text(game_text(engine(), key_for_device(), *language_));
}

void TextByKey::every_frame() {
  if (button.empty() || !language_) return;
  Engine& e = engine();
  const InputDevice device = prompt_device(e);
  if (named_ == device) return;
  Text* text = object().get<Text>();
  if (text == nullptr) return;
  // Recorded only after a Text was found, so an object without one is tried again on the next
  // frame.
  named_ = device;
  text->set_text(with_key(game_text(e, key, *language_), menu_key(e, button, device, *language_)));
}

}  // namespace torvund
