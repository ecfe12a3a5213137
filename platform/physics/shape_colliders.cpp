/*
 * Turns the colliders' fields into Box2D shapes. Each build() passes them with the frame to a
 * make_ function and gives the result to the sink only once that returns nullptr; otherwise the
 * reason goes back to the caller and the sink receives nothing. The setters store the new values
 * before calling rebuild(), while a direct write to a field calls no rebuild by itself.
 */
#include "platform/physics/shape_colliders.hpp"

#include <box2d/b2_chain_shape.h>

namespace torvund {

PolygonPoints FieldTraits<PolygonPoints>::parse(const Json& j, PrepareContext& ctx) {
  if (!j.is_array()) field_type_error("list of [x, y] points", j);
  PolygonPoints points;
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      points.push_back(FieldTraits<Vec2>::parse(j[i], ctx));
    } catch (const FieldError& e) {
      // The index is put in front so the message names the bad entry: a fault in the third point
      // starts with "[2]: ".
      throw FieldError("[" + std::to_string(i) + "]: " + e.what());
    }
  }
  if (const char* why = convex_polygon_problem(points)) throw FieldError(why);
  return points;
}

Json FieldTraits<PolygonPoints>::dump(const PolygonPoints& v) {
  Json out = Json::array();
  for (const Vec2 p : v) out.push_back(FieldTraits<Vec2>::dump(p));
  return out;
}

void BoxCollider::describe(FieldList<BoxCollider>& f) {
  f.add("size", &BoxCollider::size);
  describe_common(f);
}

void BoxCollider::set_size(Vec2 s) {
  size = s;
  rebuild();
}

const char* BoxCollider::build(const Frame2& frame, ShapeSink& sink) {
  b2PolygonShape shape;
  // A skewed frame gives a four-cornered polygon instead of a rectangle; b2PolygonShape holds
  // either.
  if (const char* why = make_box(frame, size, offset, shape)) return why;
  sink.add(shape);
  return nullptr;
}

void CircleCollider::describe(FieldList<CircleCollider>& f) {
  f.add("radius", &CircleCollider::radius);
  describe_common(f);
}

void CircleCollider::set_radius(float r) {
  radius = r;
  rebuild();
}

const char* CircleCollider::build(const Frame2& frame, ShapeSink& sink) {
  b2CircleShape shape;
  // Radius 0.5 under a scale of (2, 1) becomes 1.0.
  if (const char* why = make_circle(frame, radius, offset, shape)) return why;
  sink.add(shape);
  return nullptr;
}

void PolygonCollider::describe(FieldList<PolygonCollider>& f) {
  f.add("points", &PolygonCollider::points);
  describe_common(f);
}

void PolygonCollider::set_points(std::vector<Vec2> p) {
  // PolygonPoints is its own type and cannot be assigned from a plain vector, so the elements are
  // copied.
  points.assign(p.begin(), p.end());
  rebuild();
}

const char* PolygonCollider::build(const Frame2& frame, ShapeSink& sink) {
  if (points.empty()) return kNoPoints;
  // Checked again here: code may have set points content never saw.
  if (const char* why = convex_polygon_problem(points)) return why;
  b2PolygonShape shape;
  // Points valid in local units can still fail here: an x scale of 0 maps (0,0), (1,0), (1,1) to
  // only two distinct points.
  if (const char* why = make_polygon(frame, points, offset, shape)) return why;
  sink.add(shape);
  return nullptr;
}

void EdgeCollider::describe(FieldList<EdgeCollider>& f) {
  f.add("points", &EdgeCollider::points);
  describe_common(f);
}

void EdgeCollider::set_points(std::vector<Vec2> p) {
  points = std::move(p);
  rebuild();
}

const char* EdgeCollider::build(const Frame2& frame, ShapeSink& sink) {
  if (points.empty()) return kNoPoints;
  std::vector<b2EdgeShape> edges;
  if (const char* why = make_edges(frame, points, offset, edges)) return why;
  // Four kept points give three shapes.
  for (const b2EdgeShape& e : edges) sink.add(e);
  return nullptr;
}

void ChainCollider::describe(FieldList<ChainCollider>& f) {
  f.add("points", &ChainCollider::points).add("loop", &ChainCollider::loop);
  describe_common(f);
}

void ChainCollider::set_points(std::vector<Vec2> p, bool closed) {
  points = std::move(p);
  loop = closed;
  rebuild();
}

const char* ChainCollider::build(const Frame2& frame, ShapeSink& sink) {
  if (points.empty()) return kNoPoints;
  std::vector<b2Vec2> v;
  if (const char* why = make_chain(frame, points, offset, loop, v)) return why;
  b2ChainShape chain;
  const auto n = static_cast<int32>(v.size());
  // CreateLoop joins the last vertex to the first itself, so v must not repeat the first;
  // make_chain drops such a closing point. For an open chain make_chain guarantees two vertices,
  // which the ghost arithmetic indexes: a start of (0,0), (1,0) puts the leading ghost at (-1,0).
  if (loop) {
    chain.CreateLoop(v.data(), n);
  } else {
    // Ghost vertices straight on from the ends, so a body sliding off an end meets no
    // phantom corner.
    chain.CreateChain(v.data(), n, v[0] + (v[0] - v[1]), v[v.size() - 1] + (v[v.size() - 1] - v[v.size() - 2]));
  }
  sink.add(chain);
  return nullptr;
}

}  // namespace torvund
