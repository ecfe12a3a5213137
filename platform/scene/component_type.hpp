#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/component_lists.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// One public field of a component class: how content sets it and how the dump shows it.
struct FieldInfo {
  std::string name;
  std::string type_name;
  std::function<Binder<Component>(const Json&, PrepareContext&)> prepare;
  std::function<Json(const Component&)> dump;
};

// The description of a component class: its name in content, a factory, and its fields,
// declared once by the class:
//
//   static constexpr std::string_view kTypeName = "PlataformaMove";
//   static void describe(FieldList<PlataformaMove>& f) {
//     f.add("speed", &PlataformaMove::speed);
//   }
class ComponentType {
 public:
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> factory;
  std::vector<FieldInfo> fields;
  // Bits (1 << FrameMoment) of the per-frame moments the class overrides; the engine visits
  // a component only for those. A hand-made type has them all.
  unsigned moments = (1u << kFrameMoments) - 1;
  // Bits (bit(PhysicsMoment)) of the physics moments the class overrides; physics sends only
  // those. A hand-made type has them all.
  unsigned physics_moments = (1u << kPhysicsMoments) - 1;

  const FieldInfo* find_field(std::string_view field) const {
    for (const auto& f : fields) {
      if (f.name == field) return &f;
    }
    return nullptr;
  }
};

template <class C>
class FieldList {
 public:
  explicit FieldList(ComponentType& type) : type_(type) {}

  // Fields of a base class may be listed too (a sprite renderer lists its renderer's).
  template <class T, class B>
  requires std::is_base_of_v<B, C> FieldList& add(std::string name, T B::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.type_name = FieldTraits<T>::name;
    info.prepare = [member](const Json& j, PrepareContext& ctx) -> Binder<Component> {
      Binder<T> bind = FieldTraits<T>::prepare(j, ctx);
      return [member, bind](Component& c, BindContext& b) { bind(static_cast<C&>(c).*member, b); };
    };
    info.dump = [member](const Component& c) { return FieldTraits<T>::dump(static_cast<const C&>(c).*member); };
    type_.fields.push_back(std::move(info));
    return *this;
  }

 private:
  ComponentType& type_;
};

template <class C>
concept DescribedComponent = requires(FieldList<C>& f) {
  C::describe(f);
};

// Whether C (or a class between it and Component) overrides a moment: a member pointer to an
// inherited function has the type of the class that declared it.
template <class C>
constexpr unsigned frame_moments_of() {
  using Plain = void (Component::*)();
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&C::physics_step), Plain>)
    m |= 1u << static_cast<unsigned>(FrameMoment::physics_step);
  if constexpr (!std::is_same_v<decltype(&C::every_frame), Plain>)
    m |= 1u << static_cast<unsigned>(FrameMoment::every_frame);
  if constexpr (!std::is_same_v<decltype(&C::after_frame), Plain>)
    m |= 1u << static_cast<unsigned>(FrameMoment::after_frame);
  return m;
}

template <class C>
constexpr unsigned physics_moments_of() {
  using Solid = void (Component::*)(const Contact&);
  using Trigger = void (Component::*)(const TriggerContact&);
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&C::contact_begin), Solid>) m |= bit(PhysicsMoment::contact_begin);
  if constexpr (!std::is_same_v<decltype(&C::contact_stay), Solid>) m |= bit(PhysicsMoment::contact_stay);
  if constexpr (!std::is_same_v<decltype(&C::contact_end), Solid>) m |= bit(PhysicsMoment::contact_end);
  if constexpr (!std::is_same_v<decltype(&C::trigger_begin), Trigger>) m |= bit(PhysicsMoment::trigger_begin);
  if constexpr (!std::is_same_v<decltype(&C::trigger_stay), Trigger>) m |= bit(PhysicsMoment::trigger_stay);
  if constexpr (!std::is_same_v<decltype(&C::trigger_end), Trigger>) m |= bit(PhysicsMoment::trigger_end);
  if constexpr (!std::is_same_v<decltype(&C::particle_hit), void (Component::*)(SceneObject&)>)
    m |= bit(PhysicsMoment::particle_hit);
  return m;
}

// The description of C, made once. A class without describe() has no public fields.
template <class C>
const ComponentType& component_type() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = std::string(C::kTypeName);
    t.type = std::type_index(typeid(C));
    t.moments = frame_moments_of<C>();
    t.physics_moments = physics_moments_of<C>();
    if constexpr (std::is_default_constructible_v<C>) {
      t.factory = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
    }
    if constexpr (DescribedComponent<C>) {
      FieldList<C> list(t);
      C::describe(list);
    }
    return t;
  }();
  return type;
}

// Maps class names found in content to component types. The engine registers its own
// components; the game registers its components from app/.
class ComponentRegistry {
 public:
  template <class C>
  void add() {
    add_type(component_type<C>());
  }
  void add_type(const ComponentType& type) {
    by_name_[type.name] = &type;
    by_type_[type.type] = &type;
  }
  const ComponentType* find(std::string_view name) const {
    const auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
  }
  const ComponentType* find(std::type_index type) const {
    const auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : by_name_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, const ComponentType*, std::less<>> by_name_;
  std::map<std::type_index, const ComponentType*> by_type_;
};

}  // namespace torvund
