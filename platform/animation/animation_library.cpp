/*
 * Loads animation controllers by name and keeps the outcome. A request is answered from loaded_
 * when possible; otherwise the name is turned into a checked path, the JSON is read and parsed,
 * and either the shared controller or the error text is stored.
 */
#include "platform/animation/animation_library.hpp"

#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace fs = std::filesystem;

AnimationLibrary::AnimationLibrary(Engine& engine) : content_(engine.content()) {}
AnimationLibrary::AnimationLibrary(const ContentLibrary& content) : content_(content) {}

fs::path AnimationLibrary::controller_path(const std::string& name) const {
  if (!ContentLibrary::is_safe_name(name))
    throw ContentError("'" + name + "' is not a plain animation controller name");
  const fs::path root = content_.root();
  fs::path p = root / kFolder / (name + ".json");
  // Same rule as scenes and templates: a link inside the content folder must not lead out.
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(p, ec);
  const fs::path base = fs::weakly_canonical(root, ec);
  if (!ec) {
    // A path inside the folder gives something like sub/a.json; one outside begins with .., and no
    // relative path at all gives an empty result.
    const auto rel = real.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") throw ContentError(p.string() + ": leads outside the content folder");
  }
  return p;
}

std::shared_ptr<const AnimationController> AnimationLibrary::controller(const std::string& name) {
  if (const auto it = loaded_.find(name); it != loaded_.end()) {
    if (const auto* error = std::get_if<std::string>(&it->second)) throw ContentError(*error);
    return std::get<std::shared_ptr<const AnimationController>>(it->second);
  }
  try {
    const fs::path file = controller_path(name);
    const Json j = content_.read_json(file);
    auto c = std::make_shared<const AnimationController>(AnimationController::parse(j, name, file.string()));
    loaded_.emplace(name, c);
    return c;
  } catch (const ContentError& e) {
    // Failures are stored as well, so a later request throws the same text again without reading
    // the file, even if it has changed since.
    loaded_.emplace(name, std::string(e.what()));
    throw;
  }
}

}  // namespace torvund
