#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_error.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Templates inside templates went past ContentLibrary::kMaxTemplateNesting. Said once, by the
// file the chain starts from, not again by every template on the way.
class TemplateNestingError : public ContentError {
 public:
  using ContentError::ContentError;
};

// A scene as read from content: its root objects, ready to build.
struct SceneDesc {
  std::string name;
  std::vector<ObjectDesc> roots;
};

// The project-wide settings of content/project.json.
struct ProjectDesc {
  std::vector<std::string> build_order;
  std::vector<std::string> layer_names;  // index = layer number
  LayerMatrix layer_matrix;
  Vec2 gravity{0.0f, -9.81f};
  QuerySettings queries;
};

// The game's content folder: the project file, scenes and templates (docs/content-format.md).
// Everything read is checked once; a problem throws ContentError naming the file and place.
// Names from data are never used as raw paths: they must be plain names inside the folder.
class ContentLibrary {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
  static constexpr int kMaxDepth = 64;
  // What a file may take once read: a 16 MiB map of tiles needs a fraction of it, a file of
  // nothing but empty objects more.
  static constexpr std::size_t kMaxParsedBytes = std::size_t{256} << 20;
  // Objects a scene's file makes, its templates' objects counted (a map's layers and shapes
  // too), and how deep templates may sit inside templates across files.
  static constexpr std::size_t kMaxSceneObjects = 65536;
  static constexpr std::size_t kMaxTemplateNesting = 16;

  ContentLibrary(std::filesystem::path root, ComponentRegistry registry);
  ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  // Reads project.json. Call before anything else.
  void load_project();
  const ProjectDesc& project() const { return project_; }
  const std::filesystem::path& root() const { return root_; }
  ComponentRegistry& registry() { return registry_; }

  // Build index of a scene name, or -1.
  int scene_index(std::string_view name) const;
  std::shared_ptr<const SceneDesc> scene(int build_index);
  TemplateRef template_named(const std::string& name);
  int layer_named(const std::string& name) const;  // throws FieldError

  // The file a scene or template name maps to; throws ContentError for a name that is not
  // a plain name.
  std::filesystem::path scene_path(const std::string& name) const;
  std::filesystem::path template_path(const std::string& name) const;
  // Reads and parses a JSON file within the size and depth caps.
  Json read_json(const std::filesystem::path& file) const;
  // Whether `name` may name a file: letters, digits, space, _ - ( ) . and / between parts;
  // no empty part, no part starting with a dot, no "..", at most 128 characters.
  static bool is_safe_name(std::string_view name);

 private:
  std::filesystem::path checked_path(const std::string& folder, const std::string& name) const;

  std::filesystem::path root_;
  ComponentRegistry registry_;
  ProjectDesc project_;
  std::map<std::string, std::shared_ptr<ObjectDesc>> templates_;
  std::map<int, std::shared_ptr<const SceneDesc>> scenes_;
};

}  // namespace torvund
