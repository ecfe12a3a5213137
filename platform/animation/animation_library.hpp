#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/animation/animation_controller.hpp"

namespace torvund {

class ContentLibrary;
class Engine;

// The animation controllers of the content folder (content/animations/NAME.json), each read
// and checked once, then shared by every animator that names it. An engine service:
// `engine.service<AnimationLibrary>()`.
class AnimationLibrary {
 public:
  static constexpr const char* kFolder = "animations";

  explicit AnimationLibrary(Engine& engine);
  explicit AnimationLibrary(const ContentLibrary& content);

  // The controller of that name. Throws ContentError naming the file and place; a file that
  // failed once fails the same way again without being read again.
  std::shared_ptr<const AnimationController> controller(const std::string& name);
  // The file a controller name maps to; throws ContentError for a name that is not plain or
  // that leads out of the content folder.
  std::filesystem::path controller_path(const std::string& name) const;
  // Forgets every controller read (a live reload); animators keep the one they have.
  void forget() { loaded_.clear(); }

 private:
  const ContentLibrary& content_;
  std::map<std::string, std::variant<std::shared_ptr<const AnimationController>, std::string>, std::less<>> loaded_;
};

}  // namespace torvund
