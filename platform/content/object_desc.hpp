#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// A component of a described object, with the values content gave its fields, checked.
struct ComponentDesc {
  const ComponentType* type = nullptr;
  bool enabled = true;
  bool has_enabled = false;  // the file gave "enabled" (a placed template keeps its own otherwise)
  std::vector<std::pair<const FieldInfo*, Binder<Component>>> fields;
};

// A scene object as read from content, checked and ready to copy any number of times.
// References inside a file are by pre-order index of its objects (`index`).
struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  std::size_t index = 0;
  // Set when this object is a placed copy of a template: the template is built first, then
  // this object's name, tag, layer, active flag and placement (the loader fills in the
  // template's own where the file gives none), its field values (matched to the template
  // root's components by class, extra ones added) and its extra children apply.
  std::shared_ptr<const ObjectDesc> base;
  std::string source;  // file it came from, for messages
  // What one copy makes: objects in all (this one, its children, its templates' objects) and
  // template files nested inside one another at the deepest.
  std::size_t object_count = 1;
  std::size_t template_levels = 0;
};

}  // namespace torvund
