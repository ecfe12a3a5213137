#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game_kit/texts.hpp"
#include "platform/input/input_state.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Shows one of the game's texts (content/texts/en.json, es.json) in the object's Text widget,
// in the language read on the first frame; another language leaves the text as content gave
// it. A prompt that names a button gives a key per device kind, as the controls legend picks
// its legends: `key` on a desktop (keyboard and pad), `keyConsole` on a console (the pad),
// `keyHandheld` on a handheld (the touch buttons); an empty one falls back to `key`.
// A prompt may instead name its key from the bindings: with `button` set ("XboxA"), the
// text's "{key}" shows what the player presses for that button in a menu on the device in
// use, and follows the player from keyboard to pad to touch.
class TextByKey : public Component {
 public:
  static constexpr std::string_view kTypeName = "TextByKey";

  std::string key;
  std::string keyConsole;
  std::string keyHandheld;
  std::string button;

  static void describe(FieldList<TextByKey>& f);

  void first_frame() override;
  void every_frame() override;

  // The key this device kind shows.
  const std::string& key_for_device() const;

 private:
  std::optional<Language> language_;
  std::optional<InputDevice> named_;  // the device the shown key belongs to
};

}  // namespace torvund
