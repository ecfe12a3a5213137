#pragma once

#include <string_view>
#include <vector>

#include "platform/physics/collider.hpp"

namespace torvund {

// The corners of a convex polygon. Content gives [[x, y], ...]; a list that is not 3 to 8
// distinct points in convex position with an area is refused when the file is read (a
// FieldError naming the problem). Set from code, the same problem makes the collider refuse
// the shape quietly (one warning).
struct PolygonPoints : std::vector<Vec2> {
  using std::vector<Vec2>::vector;
};

template <>
struct FieldTraits<PolygonPoints> : ValueFieldTraits<PolygonPoints> {
  static constexpr const char* name = "convex polygon";
  static PolygonPoints parse(const Json& j, PrepareContext& ctx);
  static Json dump(const PolygonPoints& v);
};

// The collider shapes. Content names: "size" (BoxCollider), "radius" (CircleCollider),
// "points" (PolygonCollider, EdgeCollider, ChainCollider), "loop" (ChainCollider), plus the
// common ones of Collider.

// An axis-aligned box of `size` centred on `offset`, in the object's own units.
class BoxCollider : public Collider {
 public:
  static constexpr std::string_view kTypeName = "BoxCollider";
  Vec2 size{1.0f, 1.0f};
  BoxCollider() = default;
  // For code: obj.add<BoxCollider>(Vec2{2, 1}, true) is built once, already right.
  explicit BoxCollider(Vec2 box_size, bool is_trigger = false, Vec2 at = {}) : size(box_size) {
    trigger = is_trigger;
    offset = at;
  }
  static void describe(FieldList<BoxCollider>& f);
  void set_size(Vec2 s);

 protected:
  const char* build(const Frame2& frame, ShapeSink& sink) override;
};

// A circle; a non-uniform scale takes the larger axis.
class CircleCollider : public Collider {
 public:
  static constexpr std::string_view kTypeName = "CircleCollider";
  float radius = 0.5f;
  CircleCollider() = default;
  explicit CircleCollider(float r, bool is_trigger = false, Vec2 at = {}) : radius(r) {
    trigger = is_trigger;
    offset = at;
  }
  static void describe(FieldList<CircleCollider>& f);
  void set_radius(float r);

 protected:
  const char* build(const Frame2& frame, ShapeSink& sink) override;
};

// A convex polygon of up to 8 corners (any order, either winding).
class PolygonCollider : public Collider {
 public:
  static constexpr std::string_view kTypeName = "PolygonCollider";
  PolygonPoints points;
  static void describe(FieldList<PolygonCollider>& f);
  void set_points(std::vector<Vec2> p);

 protected:
  const char* build(const Frame2& frame, ShapeSink& sink) override;
};

// An open chain of segments that collide on both sides (one fixture per segment; touching
// several at once is still one pair).
class EdgeCollider : public Collider {
 public:
  static constexpr std::string_view kTypeName = "EdgeCollider";
  std::vector<Vec2> points;
  static void describe(FieldList<EdgeCollider>& f);
  void set_points(std::vector<Vec2> p);

 protected:
  const char* build(const Frame2& frame, ShapeSink& sink) override;
};

// Terrain: a smooth chain (no snagging on inner corners) that collides on one side only.
// A loop blocks from outside, whatever its winding; an open chain blocks from the left of its
// point order, i.e. from above when the points go left to right. Mirroring keeps that side.
class ChainCollider : public Collider {
 public:
  static constexpr std::string_view kTypeName = "ChainCollider";
  std::vector<Vec2> points;
  bool loop = false;
  static void describe(FieldList<ChainCollider>& f);
  void set_points(std::vector<Vec2> p, bool closed);

 protected:
  const char* build(const Frame2& frame, ShapeSink& sink) override;
};

}  // namespace torvund
