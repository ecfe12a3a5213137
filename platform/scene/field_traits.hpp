/*
 * Reads typed component fields from JSON in two phases and writes them back as JSON for dumps.
 * While a file is loaded, prepare() checks a value once, with PrepareContext resolving names, and
 * returns a Binder. That Binder then sets the field in each copy of the file's objects, with
 * BindContext turning stored indexes into objects of that copy. Plain types supply parse() and
 * inherit prepare() from ValueFieldTraits, while references and lists write their own because what
 * they store can differ from copy to copy. Bad input is reported by throwing FieldError.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

using Json = nlohmann::json;

// A bad value for a field. The content loader adds the file, object and component.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Declared only: TemplateRef holds it through a shared_ptr, which needs no complete type here.
struct ObjectDesc;

// A set of layers, by bit. Content gives it as a number or as a list of layer names.
struct LayerMask {
  std::uint32_t bits = 0;
  static constexpr LayerMask all() { return {0xffffffffu}; }
  constexpr bool contains(int layer) const {
    // The range is tested before the shift, since shifting a 32-bit value by a negative count or
    // by 32 or more is undefined. A layer outside 0 to 31 is thus in no mask, not even all().
    // Layer 5 tests bit 0x20.
    return layer >= 0 && layer < 32 && (bits & (1u << static_cast<unsigned>(layer))) != 0;
  }
  bool operator==(const LayerMask&) const = default;
};

// A stored scene object that can be copied into the running scene.
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::string name, std::shared_ptr<const ObjectDesc> desc)
      : name_(std::move(name)), desc_(std::move(desc)) {}
  const std::string& name() const { return name_; }
  const ObjectDesc* desc() const { return desc_.get(); }
  const std::shared_ptr<const ObjectDesc>& shared() const { return desc_; }
  // Decided by the description, not the name: a reference with a name but no description counts as
  // empty and is dumped as null.
  explicit operator bool() const { return desc_ != nullptr; }

 private:
  std::string name_;
  std::shared_ptr<const ObjectDesc> desc_;
};

// What a field needs from the content loader while a file is read.
class PrepareContext {
 public:
  virtual ~PrepareContext() = default;
  // Index of the object of this file that a reference names; throws FieldError if none.
  virtual std::size_t object_index(const Json& reference) = 0;
  virtual TemplateRef template_named(const std::string& name) = 0;
  // The LayerMask parse shifts by this result, so it has to lie in 0 to 31.
  virtual int layer_named(const std::string& name) = 0;
  // Checks an asset name of a kind ("sprite", "sound", ...) and returns its canonical name.
  virtual std::string asset_named(const std::string& kind, const std::string& name) = 0;
};

// What a field needs when a copy of the file's objects is made.
class BindContext {
 public:
  virtual ~BindContext() = default;
  // Takes an index that object_index() gave during prepare. The binders below accept a null result
  // and leave the reference empty.
  virtual SceneObject* object_at(std::size_t index) = 0;
};

// A value read and checked once, applied to each copy later.
template <class T>
using Binder = std::function<void(T&, BindContext&)>;

// Primitive values are quoted in the message, as in: expected bool, got string "yes". Arrays and
// objects show only their type, which keeps the message short. Being noreturn, it can end a
// parse() that has no value to return.
[[noreturn]] inline void field_type_error(const char* expected, const Json& got) {
  throw FieldError(std::string("expected ") + expected + ", got " + got.type_name() +
                   (got.is_primitive() ? " " + got.dump() : std::string()));
}

// The primary template has no body, so a field of an unsupported type fails to compile. Enable
// exists for specialisations chosen by a condition, such as the one for enums.
template <class T, class Enable = void>
struct FieldTraits;  // specialise for every field type

// Plain values: parsed once, copied into each instance.
template <class T>
struct ValueFieldTraits {
  // The parsed value is captured by copy, so the binder needs neither the JSON nor the
  // PrepareContext once loading is over.
  static Binder<T> prepare(const Json& j, PrepareContext& ctx) {
    T value = FieldTraits<T>::parse(j, ctx);
    return [value](T& field, BindContext&) { field = value; };
  }
};

template <>
struct FieldTraits<bool> : ValueFieldTraits<bool> {
  static constexpr const char* name = "bool";
  static bool parse(const Json& j, PrepareContext&) {
    if (j.is_boolean()) return j.get<bool>();
    // The integers 0 and 1 also pass as bools; 2 and the float 1.0 fall through to the error.
    if (j.is_number_integer() && (j.get<std::int64_t>() == 0 || j.get<std::int64_t>() == 1))
      return j.get<std::int64_t>() == 1;
    field_type_error("bool", j);
  }
  static Json dump(bool v) { return v; }
};

template <>
struct FieldTraits<int> : ValueFieldTraits<int> {
  static constexpr const char* name = "int";
  static int parse(const Json& j, PrepareContext&) {
    if (j.is_number_integer()) {
      // Read at 64 bits so the range can be tested before narrowing: 3000000000 is refused instead
      // of wrapping to a negative int.
      const auto v = j.get<std::int64_t>();
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw FieldError("int out of range: " + j.dump());
      return static_cast<int>(v);
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      // A float passes only when it is whole: 3.0 gives 3, 2.5 falls through to the error. The
      // strict limit keeps the cast within int, at the price of refusing 2147483647.0 when written
      // as a float.
      if (std::floor(d) == d && std::fabs(d) < 2147483647.0) return static_cast<int>(d);
    }
    field_type_error("int", j);
  }
  static Json dump(int v) { return v; }
};

template <>
struct FieldTraits<float> : ValueFieldTraits<float> {
  static constexpr const char* name = "float";
  static float parse(const Json& j, PrepareContext&) {
    if (!j.is_number()) field_type_error("float", j);
    const double d = j.get<double>();
    // The limit lies just under the largest float, about 3.4e38, so the cast below cannot
    // overflow: 1e39 is refused.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) throw FieldError("float out of range: " + j.dump());
    return static_cast<float>(d);
  }
  // JSON has no number for infinity or NaN, so these are shown as null, which parse() would not
  // accept back.
  static Json dump(float v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
};

template <>
struct FieldTraits<std::string> : ValueFieldTraits<std::string> {
  static constexpr const char* name = "string";
  static std::string parse(const Json& j, PrepareContext&) {
    if (!j.is_string()) field_type_error("string", j);
    return j.get<std::string>();
  }
  static Json dump(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec2> : ValueFieldTraits<Vec2> {
  static constexpr const char* name = "vec2";
  static Vec2 parse(const Json& j, PrepareContext& ctx) {
    if (!j.is_array() || j.size() != 2) field_type_error("vec2 [x, y]", j);
    return {FieldTraits<float>::parse(j[0], ctx), FieldTraits<float>::parse(j[1], ctx)};
  }
  static Json dump(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vec3> : ValueFieldTraits<Vec3> {
  static constexpr const char* name = "vec3";
  static Vec3 parse(const Json& j, PrepareContext& ctx) {
    // Two numbers are enough, z then being 0: [1, 2] reads as (1, 2, 0).
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) field_type_error("vec3 [x, y, z]", j);
    return {FieldTraits<float>::parse(j[0], ctx), FieldTraits<float>::parse(j[1], ctx),
            j.size() == 3 ? FieldTraits<float>::parse(j[2], ctx) : 0.0f};
  }
  static Json dump(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Color> : ValueFieldTraits<Color> {
  static constexpr const char* name = "color";
  static Color parse(const Json& j, PrepareContext& ctx) {
    // Alpha may be left out and is then 1: [1, 0, 0] reads as (1, 0, 0, 1).
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) field_type_error("color [r, g, b, a]", j);
    Color c{FieldTraits<float>::parse(j[0], ctx), FieldTraits<float>::parse(j[1], ctx),
            FieldTraits<float>::parse(j[2], ctx), j.size() == 4 ? FieldTraits<float>::parse(j[3], ctx) : 1.0f};
    return c;
  }
  static Json dump(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldTraits<LayerMask> : ValueFieldTraits<LayerMask> {
  static constexpr const char* name = "layer mask";
  static LayerMask parse(const Json& j, PrepareContext& ctx) {
    if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      // -1 is let through as a short way to say every layer: the cast turns it into 0xffffffff,
      // the same bits as all().
      if (v < -1 || v > 0xffffffffLL) throw FieldError("layer mask out of range: " + j.dump());
      return {static_cast<std::uint32_t>(v)};
    }
    if (!j.is_array()) field_type_error("layer mask (number or list of layer names)", j);
    LayerMask m;
    for (const auto& e : j) {
      if (!e.is_string()) field_type_error("layer name", e);
      // Names add up bit by bit, so order and repeats do not matter: layers 2 and 5 give 4 | 32 =
      // 36. An empty list gives a mask with no layers.
      m.bits |= 1u << static_cast<unsigned>(ctx.layer_named(e.get<std::string>()));
    }
    return m;
  }
  // Shown as a number even when content listed names; parse() accepts that number back.
  static Json dump(LayerMask m) { return m.bits; }
};

template <>
struct FieldTraits<ObjectRef> {
  static constexpr const char* name = "object";
  // Only the index is fixed at load time, where a bad reference throws. The object is looked up at
  // each bind, so every copy refers to its own objects and not to those of another copy. A null
  // clears the field, overwriting whatever default the class gave it.
  static Binder<ObjectRef> prepare(const Json& j, PrepareContext& ctx) {
    if (j.is_null()) return [](ObjectRef& f, BindContext&) { f = ObjectRef{}; };
    const std::size_t index = ctx.object_index(j);
    return [index](ObjectRef& f, BindContext& b) { f = ObjectRef(b.object_at(index)); };
  }
  static Json dump(const ObjectRef& r) {
    const SceneObject* o = r.get();
    return o ? Json(o->name()) : Json(nullptr);
  }
};

template <class C>
struct FieldTraits<Ref<C>> {
  static constexpr const char* name = "component";
  static Binder<Ref<C>> prepare(const Json& j, PrepareContext& ctx) {
    if (j.is_null()) return [](Ref<C>& f, BindContext&) { f = Ref<C>{}; };
    const std::size_t index = ctx.object_index(j);
    // The component is searched for at bind time, when the copy's object is at hand. If the object
    // is null or has no C, the field becomes an empty Ref and no error is raised.
    return [index](Ref<C>& f, BindContext& b) {
      SceneObject* o = b.object_at(index);
      f = Ref<C>(o ? o->get<C>() : nullptr);
    };
  }
  // Shows the name of the object that owns the component, so two components on one object look
  // alike in a dump.
  static Json dump(const Ref<C>& r) {
    const C* c = r.get();
    return c ? Json(c->object().name()) : Json(nullptr);
  }
};

template <>
struct FieldTraits<TemplateRef> : ValueFieldTraits<TemplateRef> {
  static constexpr const char* name = "template";
  static TemplateRef parse(const Json& j, PrepareContext& ctx) {
    // Null means no template. Otherwise the lookup happens once, and the copies share one
    // description through its shared_ptr.
    if (j.is_null()) return {};
    if (!j.is_string()) field_type_error("template name", j);
    return ctx.template_named(j.get<std::string>());
  }
  static Json dump(const TemplateRef& t) { return t ? Json(t.name()) : Json(nullptr); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr const char* name = "list";
  static Binder<std::vector<T>> prepare(const Json& j, PrepareContext& ctx) {
    if (!j.is_array()) field_type_error("list", j);
    std::vector<Binder<T>> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        items.push_back(FieldTraits<T>::prepare(j[i], ctx));
      } catch (const FieldError& e) {
        // The element's index is put in front of the message and the error thrown on. Nested lists
        // stack their indexes from the outside in, as in "[2]: [0]: expected int, ...".
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    return [items](std::vector<T>& f, BindContext& b) {
      // The old contents are replaced by fresh default elements before binding, so the list ends
      // up exactly as long as the one in content and nothing of a default list survives.
      f.assign(items.size(), T{});
      for (std::size_t i = 0; i < items.size(); ++i) items[i](f[i], b);
    };
  }
  static Json dump(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldTraits<T>::dump(e));
    return out;
  }
};

// Enums stored as their integer value in content.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : ValueFieldTraits<E> {
  static constexpr const char* name = "enum";
  // Goes through the int parse and so shares its rules: 2.0 reads as 2, while 2.5 or a name is an
  // error.
  static E parse(const Json& j, PrepareContext& ctx) { return static_cast<E>(FieldTraits<int>::parse(j, ctx)); }
  static Json dump(E v) { return static_cast<int>(v); }
};

}  // namespace torvund
