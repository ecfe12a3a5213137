/*
 * Builds the words of a control prompt. A caller gets the device from prompt_device and hands it
 * to menu_key, which finds the bound label and has label_in translate it; with_key then puts a
 * key's name into a sentence.
 */
#include "game_kit/input_prompt.hpp"

#include "platform/input/input_labels.hpp"
#include "platform/input/player_bindings.hpp"
#include "platform/runtime/device_kind.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

InputDevice prompt_device(Engine& engine) {
  if (const std::optional<InputDevice> used = engine.input().device_in_use()) return *used;
  switch (engine.service<Device>().kind()) {
    case DeviceKind::console: return InputDevice::pad;
    case DeviceKind::handheld: return InputDevice::touch;
    case DeviceKind::desktop: break;
  }
  return InputDevice::keyboard;
}

std::string menu_key(Engine& engine, std::string_view button, InputDevice device, Language language) {
  return label_in(engine, menu_input_label(engine.service<PlayerBindings>().bindings(), button, device), language);
}

std::string label_in(Engine& engine, std::string_view label, Language language) {
  constexpr std::string_view kBetween = " / ";
  const GameTexts& texts = engine.service<GameTexts>();
  std::string out;
  // "Up / W" takes two passes, looking up "input.Up" and then "input.W", with the separator put
  // back between the results.
  while (true) {
    const std::size_t at = label.find(kBetween);
    const std::string part(label.substr(0, at));
    const std::string key = "input." + part;
    // Asking has() first keeps plain labels such as "A" away from get(), which would log a warning
    // and could return an empty text.
    out += texts.has(key, language) ? texts.get(key, language) : part;
    if (at == std::string_view::npos) return out;
    out += kBetween;
    label.remove_prefix(at + kBetween.size());
  }
}

std::string with_key(std::string text, std::string_view key) {
  constexpr std::string_view kTag = "{key}";
  // Only the first tag is replaced; a text without one comes back unchanged.
  if (const auto at = text.find(kTag); at != std::string::npos) text.replace(at, kTag.size(), key);
  return text;
}

}  // namespace torvund
