#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace torvund {

class Engine;
class ContentLibrary;
struct SceneDesc;

// The build order and the active scene. A load asked for during a frame happens at the end of
// that frame; objects that survive loads stay, everything else goes.
class Scenes {
 public:
  Scenes(Engine& engine, ContentLibrary& content) : engine_(engine), content_(content) {}

  const std::string& active_name() const { return active_name_; }
  int active_index() const { return active_index_; }
  int count() const;
  int index_of(std::string_view name) const;

  // Asks for a load at the end of this frame. A name or index outside the build order is
  // refused with an error line; the game goes on in the current scene.
  bool load(std::string_view name);
  bool load(int build_index);
  bool load_pending() const { return pending_.has_value(); }

  // Loads at once (start-up, tests); throws ContentError.
  void load_now(int build_index);
  // Applies a pending load; a scene that fails to load becomes the engine's fatal error.
  void apply_pending();

 private:
  Engine& engine_;
  ContentLibrary& content_;
  std::string active_name_;
  int active_index_ = -1;
  std::optional<int> pending_;
  std::shared_ptr<const SceneDesc> active_desc_;
};

}  // namespace torvund
