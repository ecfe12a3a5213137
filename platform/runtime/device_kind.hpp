#pragma once

#include <optional>
#include <string_view>

namespace torvund {

class Engine;

// What the game runs on. A few screens differ by it: only a desktop offers quitting with
// Escape, and the controls legend shows the pad, the keyboard or both.
enum class DeviceKind { desktop, console, handheld };

// "desktop", "console", "handheld"; empty for any other word.
std::optional<DeviceKind> device_kind_named(std::string_view name);
std::string_view device_kind_name(DeviceKind kind);

// The device kind of a running engine (a service: engine.service<Device>()). The runner sets
// it from the command line before the first frame; it is a desktop until then.
class Device {
 public:
  explicit Device(Engine&) {}
  DeviceKind kind() const { return kind_; }
  void set_kind(DeviceKind kind) { kind_ = kind; }

 private:
  DeviceKind kind_ = DeviceKind::desktop;
};

}  // namespace torvund
