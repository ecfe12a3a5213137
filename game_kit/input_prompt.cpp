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

std::string menu_key(Engine& engine, std::string_view button, InputDevice device) {
  return menu_input_label(engine.service<PlayerBindings>().bindings(), button, device);
}

std::string with_key(std::string text, std::string_view key) {
  constexpr std::string_view kTag = "{key}";
  if (const auto at = text.find(kTag); at != std::string::npos) text.replace(at, kTag.size(), key);
  return text;
}

}  // namespace torvund
