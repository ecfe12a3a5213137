#include "platform/physics/shape_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace torvund {
namespace {

// Twice Box2D's own welding distance, so a point we keep is never welded away by Set().
constexpr float kWeld = b2_linearSlop;
// Box2D asserts on polygon area > FLT_EPSILON; we want a margin well above rounding.
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;
// Chains assert on consecutive vertices closer than the slop; edges that short make no
// useful normal either.
constexpr float kMinSegment = 2.0f * b2_linearSlop;
// Turns flatter than this (relative to the edge lengths) count as straight: the hull keeps
// only corners Box2D's gift wrapping is sure to keep as well.
constexpr float kStraight = 1e-5f;
constexpr std::size_t kMaxCorners = b2_maxPolygonVertices;
// Far beyond any level; past it areas and inertias overflow float and Box2D asserts on them.
constexpr float kMaxExtent = 1e6f;

bool finite(float v) { return std::isfinite(v); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool in_range(Vec2 v) { return std::fabs(v.x) <= kMaxExtent && std::fabs(v.y) <= kMaxExtent; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool left_turn(Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 ab = b - a;
  const Vec2 ac = c - a;
  return cross(ab, ac) > kStraight * ab.length() * ac.length();
}

// Points further apart than the weld distance from every earlier one, at most `cap`;
// returns how many, or cap + 1 if there are more.
std::size_t welded(const Vec2* in, std::size_t n, Vec2* out, std::size_t cap) {
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    bool unique = true;
    for (std::size_t j = 0; j < m; ++j) {
      if ((in[i] - out[j]).length() < kWeld) {
        unique = false;
        break;
      }
    }
    if (!unique) continue;
    if (m == cap) return cap + 1;
    out[m++] = in[i];
  }
  return m;
}

// Counter-clockwise convex hull (monotone chain) of n <= kMaxCorners points, straight
// corners dropped. Returns the corner count.
std::size_t convex_hull(std::array<Vec2, kMaxCorners> p, std::size_t n, std::array<Vec2, 2 * kMaxCorners + 1>& out) {
  // Insertion sort: at most 8 points (and std::sort trips -Warray-bounds on a short array).
  for (std::size_t i = 1; i < n; ++i) {
    const Vec2 v = p[i];
    std::size_t j = i;
    for (; j > 0 && (p[j - 1].x > v.x || (p[j - 1].x == v.x && p[j - 1].y > v.y)); --j) p[j] = p[j - 1];
    p[j] = v;
  }
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    while (k >= 2 && !left_turn(out[k - 2], out[k - 1], p[i])) --k;
    out[k++] = p[i];
  }
  const std::size_t lower = k + 1;
  for (std::size_t i = n - 1; i-- > 0;) {
    while (k >= lower && !left_turn(out[k - 2], out[k - 1], p[i])) --k;
    out[k++] = p[i];
  }
  return k > 1 ? k - 1 : k;
}

float area_of(const Vec2* p, std::size_t n) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < n; ++i) twice += cross(p[i], p[(i + 1) % n]);
  return 0.5f * twice;
}

// The shared core of polygons and skewed boxes: points already in the body frame.
const char* polygon_from(const Vec2* pts, std::size_t n, b2PolygonShape& out) {
  if (n > kMaxCorners) return "more than 8 corners";
  for (std::size_t i = 0; i < n; ++i) {
    if (!finite(pts[i])) return "a corner is not a finite number";
    if (!in_range(pts[i])) return "the shape is too large";
  }
  std::array<Vec2, kMaxCorners> distinct{};
  const std::size_t m = welded(pts, n, distinct.data(), kMaxCorners);
  if (m < 3) return "fewer than 3 distinct corners";
  std::array<Vec2, 2 * kMaxCorners + 1> hull{};
  const std::size_t h = convex_hull(distinct, m, hull);
  if (h < 3) return "the corners lie on a line";
  if (area_of(hull.data(), h) < kMinArea) return "the polygon has no area";
  std::array<b2Vec2, kMaxCorners> verts{};
  for (std::size_t i = 0; i < h; ++i) verts[i].Set(hull[i].x, hull[i].y);
  out.Set(verts.data(), static_cast<int32>(h));
  return nullptr;
}

// Consecutive points closer than the minimum segment are dropped.
void transformed_path(const Frame2& f, const std::vector<Vec2>& points, Vec2 offset, std::vector<Vec2>& out) {
  out.clear();
  for (const Vec2 p : points) {
    const Vec2 q = f.apply(p + offset);
    if (!out.empty() && (q - out.back()).length() < kMinSegment) continue;
    out.push_back(q);
  }
}

bool all_finite(const std::vector<Vec2>& points) {
  return std::all_of(points.begin(), points.end(), [](Vec2 p) { return finite(p); });
}

}  // namespace

Vec2 rotate(Vec2 v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Pose2 pose_of(const Affine& world) {
  Pose2 p;
  p.position = world.t.xy();
  const Vec2 up = world.cy.xy();
  // + 0.0f: an exact -0 angle would otherwise carry its sign into Box2D's rotations.
  if (up.x != 0.0f || up.y != 0.0f) p.angle = std::atan2(-up.x, up.y) + 0.0f;
  return p;
}

bool Frame2::finite() const { return torvund::finite(cx) && torvund::finite(cy) && torvund::finite(t); }

bool Frame2::near(const Frame2& o) const {
  auto close = [](float a, float b, float absolute) {
    return std::fabs(a - b) <= absolute + 1e-5f * std::max(std::fabs(a), std::fabs(b));
  };
  // The offset is a difference of world positions: its rounding grows with the distance
  // from the origin, and a millimetre is below Box2D's slop anyway.
  return close(cx.x, o.cx.x, 1e-5f) && close(cx.y, o.cx.y, 1e-5f) && close(cy.x, o.cy.x, 1e-5f) &&
         close(cy.y, o.cy.y, 1e-5f) && close(t.x, o.t.x, 1e-3f) && close(t.y, o.t.y, 1e-3f);
}

Frame2 relative_frame(const Pose2& body, const Affine& world) {
  Frame2 f;
  f.cx = rotate(world.cx.xy(), -body.angle);
  f.cy = rotate(world.cy.xy(), -body.angle);
  f.t = rotate(world.t.xy() - body.position, -body.angle);
  return f;
}

const char* make_box(const Frame2& f, Vec2 size, Vec2 offset, b2PolygonShape& out) {
  if (!finite(size) || !finite(offset) || !f.finite()) return "not a finite number";
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return "size must be above 0";
  const Vec2 half = size * 0.5f;
  const Vec2 centre = f.apply(offset);
  const float lx = f.cx.length();
  const float ly = f.cy.length();
  if (std::fabs(f.cx.dot(f.cy)) <= 1e-6f * lx * ly) {
    // Still a rectangle (rotated, scaled, perhaps mirrored): Box2D's own box, exactly as a
    // hand-made world would build it.
    const float hx = half.x * lx;
    const float hy = half.y * ly;
    if (!finite(hx) || !finite(hy) || !finite(centre)) return "not a finite number";
    if (hx > kMaxExtent || hy > kMaxExtent || !in_range(centre)) return "the shape is too large";
    if (2.0f * hx < kWeld || 2.0f * hy < kWeld) return "the box is thinner than the physics slop";
    // A box is symmetric under a half turn, so a mirrored axis needs no angle of pi.
    constexpr float kPi = std::numbers::pi_v<float>;
    float angle = (f.cx.y == 0.0f && f.cx.x != 0.0f) ? 0.0f : std::atan2(f.cx.y, f.cx.x);
    if (angle > 0.5f * kPi) angle -= kPi;
    if (angle <= -0.5f * kPi) angle += kPi;
    out.SetAsBox(hx, hy, b2Vec2(centre.x, centre.y), angle);
    return nullptr;
  }
  const std::array<Vec2, 4> corners{f.apply(offset + Vec2{-half.x, -half.y}), f.apply(offset + Vec2{half.x, -half.y}),
                                    f.apply(offset + Vec2{half.x, half.y}), f.apply(offset + Vec2{-half.x, half.y})};
  return polygon_from(corners.data(), corners.size(), out);
}

const char* make_circle(const Frame2& f, float radius, Vec2 offset, b2CircleShape& out) {
  if (!finite(radius) || !finite(offset) || !f.finite()) return "not a finite number";
  if (!(radius > 0.0f)) return "radius must be above 0";
  // A non-uniform scale has no circle; the larger axis keeps the whole sprite covered.
  const float r = radius * std::max(f.cx.length(), f.cy.length());
  const Vec2 centre = f.apply(offset);
  if (!finite(r) || !finite(centre)) return "not a finite number";
  if (r > kMaxExtent || !in_range(centre)) return "the shape is too large";
  if (r < 0.5f * b2_linearSlop) return "the circle is smaller than the physics slop";
  out.m_radius = r;
  out.m_p.Set(centre.x, centre.y);
  return nullptr;
}

const char* make_polygon(const Frame2& f, const std::vector<Vec2>& points, Vec2 offset, b2PolygonShape& out) {
  if (points.size() > kMaxCorners) return "more than 8 corners";
  if (!all_finite(points) || !finite(offset) || !f.finite()) return "not a finite number";
  std::array<Vec2, kMaxCorners> body{};
  for (std::size_t i = 0; i < points.size(); ++i) body[i] = f.apply(points[i] + offset);
  return polygon_from(body.data(), points.size(), out);
}

const char* make_edges(const Frame2& f, const std::vector<Vec2>& points, Vec2 offset, std::vector<b2EdgeShape>& out) {
  out.clear();
  if (!all_finite(points) || !finite(offset) || !f.finite()) return "not a finite number";
  std::vector<Vec2> path;
  transformed_path(f, points, offset, path);
  if (!all_finite(path)) return "not a finite number";
  if (!std::all_of(path.begin(), path.end(), in_range)) return "the shape is too large";
  if (path.size() < 2) return "fewer than 2 distinct points";
  for (std::size_t i = 1; i < path.size(); ++i) {
    b2EdgeShape e;
    e.SetTwoSided(b2Vec2(path[i - 1].x, path[i - 1].y), b2Vec2(path[i].x, path[i].y));
    out.push_back(e);
  }
  return nullptr;
}

const char* make_chain(const Frame2& f, const std::vector<Vec2>& points, Vec2 offset, bool loop,
                       std::vector<b2Vec2>& out) {
  out.clear();
  if (!all_finite(points) || !finite(offset) || !f.finite()) return "not a finite number";
  std::vector<Vec2> path;
  transformed_path(f, points, offset, path);
  if (!all_finite(path)) return "not a finite number";
  if (!std::all_of(path.begin(), path.end(), in_range)) return "the shape is too large";
  if (loop) {
    while (path.size() > 1 && (path.back() - path.front()).length() < kMinSegment) path.pop_back();
    if (path.size() < 3) return "a loop needs 3 distinct points";
    // Box2D's chain edges collide on their right: counter-clockwise puts that outside.
    if (area_of(path.data(), path.size()) < 0.0f) std::reverse(path.begin(), path.end());
  } else {
    if (path.size() < 2) return "fewer than 2 distinct points";
    // Ours block from the left of the drawn order, Box2D's from the right; a mirroring
    // frame has already swapped the sides.
    if (f.determinant() >= 0.0f) std::reverse(path.begin(), path.end());
  }
  out.reserve(path.size());
  for (const Vec2 p : path) out.emplace_back(p.x, p.y);
  return nullptr;
}

const char* convex_polygon_problem(const std::vector<Vec2>& points) {
  if (points.size() < 3) return "a polygon needs 3 to 8 points";
  if (points.size() > kMaxCorners) return "a polygon has at most 8 points";
  if (!all_finite(points)) return "a point is not a finite number";
  std::array<Vec2, kMaxCorners> distinct{};
  const std::size_t m = welded(points.data(), points.size(), distinct.data(), kMaxCorners);
  if (m < 3) return "the polygon needs 3 distinct points";
  std::array<Vec2, 2 * kMaxCorners + 1> hull{};
  const std::size_t h = convex_hull(distinct, m, hull);
  if (h < 3) return "the points lie on a line";
  if (area_of(hull.data(), h) < kMinArea) return "the polygon has no area";
  // Every point must be a corner or lie on an edge; one strictly inside means the outline
  // was concave and the hull would silently differ from what was drawn.
  for (std::size_t i = 0; i < m; ++i) {
    bool inside = true;
    for (std::size_t k = 0; k < h && inside; ++k) inside = left_turn(hull[k], hull[(k + 1) % h], distinct[i]);
    if (inside) return "the points do not form a convex polygon";
  }
  return nullptr;
}

bool mass_is_safe(const b2Shape& shape) {
  b2MassData md;
  shape.ComputeMass(&md, 1.0f);
  if (!std::isfinite(md.mass) || !std::isfinite(md.I)) return false;
  if (!(md.mass > 0.0f)) return true;
  // Box2D subtracts m * |c|^2 from the inertia about the origin; keep that well above
  // float rounding (a shape at most about 300 times its size away).
  const float about_centre = md.I - md.mass * b2Dot(md.center, md.center);
  return about_centre > 1e-5f * md.I;
}

}  // namespace torvund
