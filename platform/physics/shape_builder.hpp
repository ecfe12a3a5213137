#pragma once

#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/core/math.hpp"

namespace torvund {

// A body's place in the plane: position and angle in radians. The angle is read from the
// object's world up axis, so a turn of 180 about y (which mirrors the right axis) keeps the
// angle at 0 and mirrors the shapes instead.
struct Pose2 {
  Vec2 position{};
  float angle = 0.0f;
};
Pose2 pose_of(const Affine& world);
Vec2 rotate(Vec2 v, float angle);

// A 2D affine map from a collider's own units into its body's frame: the collider object's
// scale, mirror, rotation and place relative to the body object.
struct Frame2 {
  Vec2 cx{1.0f, 0.0f};
  Vec2 cy{0.0f, 1.0f};
  Vec2 t{};

  Vec2 apply(Vec2 p) const { return cx * p.x + cy * p.y + t; }
  float determinant() const { return cx.x * cy.y - cx.y * cy.x; }
  bool finite() const;
  // Equal up to rounding: a body moved by code recomputes its colliders' frames, and a
  // difference in the last bit must not rebuild (and so end and restart) every contact.
  bool near(const Frame2& o) const;
};
// `world` of the collider object seen from a body at `body`.
Frame2 relative_frame(const Pose2& body, const Affine& world);

// Shape building. Each function checks what Box2D would assert on (Debian builds it with
// assertions on) and returns a reason instead of handing it over: non-finite numbers, fewer
// than 3 distinct corners, more than 8, hulls without area, points closer than Box2D's
// welding distance, segments shorter than its slop. nullptr means the shape is good.
const char* make_box(const Frame2& f, Vec2 size, Vec2 offset, b2PolygonShape& out);
const char* make_circle(const Frame2& f, float radius, Vec2 offset, b2CircleShape& out);
const char* make_polygon(const Frame2& f, const std::vector<Vec2>& points, Vec2 offset, b2PolygonShape& out);
// Two-sided segments of an open polyline; points closer than the slop to the previous one
// are dropped.
const char* make_edges(const Frame2& f, const std::vector<Vec2>& points, Vec2 offset, std::vector<b2EdgeShape>& out);
// The vertices for a b2ChainShape, in the order Box2D needs for our side rule: a loop is
// wound counter-clockwise (it blocks from outside whatever way it was drawn); an open chain
// blocks from the left of its point order (from above for points going left to right), also
// when the frame mirrors it.
const char* make_chain(const Frame2& f, const std::vector<Vec2>& points, Vec2 offset, bool loop,
                       std::vector<b2Vec2>& out);

// Why these local points are not a convex polygon Box2D can take (3 to 8 distinct corners in
// convex position, with area); nullptr if they are. The order of the points does not matter.
const char* convex_polygon_problem(const std::vector<Vec2>& points);

// A solid shape with density on a dynamic body, far from the body's origin compared with its
// own size, makes Box2D's inertia about the centre of mass round to zero or below (an assert).
bool mass_is_safe(const b2Shape& shape);

}  // namespace torvund
