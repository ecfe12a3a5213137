/*
 * Value types for 2D and 3D vectors, rotations, affine placements and colors, with no shared
 * state. Angles come in as degrees; Quat turns them into a rotation, and Affine::trs combines that
 * with scale and translation into the columns that apply uses. In products of Quat or Affine the
 * right-hand operand acts first, so swapping the operands changes the result.
 */
#pragma once

#include <cmath>
#include <numbers>

namespace torvund {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // A zero vector stays zero instead of becoming NaN, so the result need not have length 1.
  Vec2 normalized() const {
    const float len = length();
    return len > 0.0f ? Vec2{x / len, y / len} : Vec2{};
  }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr explicit Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  constexpr Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  float length() const { return std::sqrt(dot(*this)); }
};

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Unit quaternion. Euler angles are in degrees and applied z, then x, then y (the usual order
// for a y-up world), so a turn of 180 about y mirrors the right axis and keeps up.
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static Quat axis_angle(Vec3 axis, float degrees);
  static Quat euler(Vec3 degrees);
  static Quat about_z(float degrees) { return axis_angle({0, 0, 1}, degrees); }

  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // The conjugate, which equals the inverse only at unit length; a quaternion that has drifted
  // needs normalized() first.
  Quat inverse() const { return {-x, -y, -z, w}; }
  Vec3 rotate(Vec3 v) const;
  Vec3 to_euler() const;  // degrees, each in [0, 360)
  Quat normalized() const;
  bool operator==(const Quat&) const = default;
};

inline Quat Quat::axis_angle(Vec3 axis, float degrees) {
  const float half = degrees * kDegToRad * 0.5f;
  const float len = axis.length();
  if (len <= 0.0f) return {};
  // Dividing by the length allows an axis of any nonzero length: 90 degrees about {0, 0, 2} gives
  // s = 0.7071 / 2 and the quaternion (0, 0, 0.7071, 0.7071).
  const float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

inline Quat Quat::euler(Vec3 d) {
  return axis_angle({0, 1, 0}, d.y) * axis_angle({1, 0, 0}, d.x) * axis_angle({0, 0, 1}, d.z);
}

// At unit length this equals q * v * inverse(q), with only two cross products. For 90 degrees
// about z and v = (1, 0, 0), t is (0, 1.414, 0), t * w is (0, 1, 0), u.cross(t) is (-1, 0, 0) and
// the sum is (0, 1, 0).
inline Vec3 Quat::rotate(Vec3 v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = u.cross(v) * 2.0f;
  return v + t * w + u.cross(t);
}

inline Quat Quat::normalized() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  return n > 0.0f ? Quat{x / n, y / n, z / n, w / n} : Quat{};
}

inline Vec3 Quat::to_euler() const {
  // Inverse of euler(): R = Ry * Rx * Rz.
  const float sinx = 2.0f * (w * x - y * z);
  float ex = 0.0f;
  float ey = 0.0f;
  float ez = 0.0f;
  // Near x = +-90 the y and z turns share an axis, so z is set to 0 and y takes the whole turn: x
  // 90, y 30, z 10 reads back as 90, 20, 0. The limit is at about 89.2 degrees, and it also keeps
  // a sinx rounded past 1 away from asin.
  if (std::fabs(sinx) >= 0.9999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0.0f;
    // The atan2 above is taken of -sin over cos of the y angle, hence the sign change.
    ey = -ey;
  } else {
    ex = std::asin(sinx) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  auto wrap = [](float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Rounding can leave a tiny negative angle: -0.0001 becomes 359.9999 above and would read as
    // nearly a full turn instead of 0.
    if (r >= 359.9995f) r = 0.0f;
    return r;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// Affine 3D placement: a 3x3 linear part (columns are the transformed axes) and a translation.
struct Affine {
  Vec3 cx{1, 0, 0};
  Vec3 cy{0, 1, 0};
  Vec3 cz{0, 0, 1};
  Vec3 t{};

  static Affine trs(Vec3 translation, const Quat& rotation, Vec3 scale) {
    return {rotation.rotate({scale.x, 0, 0}), rotation.rotate({0, scale.y, 0}), rotation.rotate({0, 0, scale.z}),
            translation};
  }
  Vec3 apply(Vec3 p) const { return cx * p.x + cy * p.y + cz * p.z + t; }
  Vec3 apply_vector(Vec3 v) const { return cx * v.x + cy * v.y + cz * v.z; }
  Affine operator*(const Affine& o) const {
    return {apply_vector(o.cx), apply_vector(o.cy), apply_vector(o.cz), apply(o.t)};
  }
  float determinant() const { return cx.dot(cy.cross(cz)); }
  // Identity when singular (a zero scale), so callers never divide by zero.
  Affine inverse() const;
};

inline Affine Affine::inverse() const {
  const float det = determinant();
  // The determinant is a volume, so small scales count as singular too: 0.00005 on each axis gives
  // 1.25e-13 and returns the identity.
  if (std::fabs(det) < 1e-12f) return {};
  const float inv = 1.0f / det;
  // Rows of the inverse are the cross products of the columns.
  const Vec3 r0 = cy.cross(cz) * inv;
  const Vec3 r1 = cz.cross(cx) * inv;
  const Vec3 r2 = cx.cross(cy) * inv;
  Affine out{{r0.x, r1.x, r2.x}, {r0.y, r1.y, r2.y}, {r0.z, r1.z, r2.z}, {}};
  // Needs the linear part already in out: the translation is chosen so that applying out to t
  // gives the origin.
  out.t = -out.apply_vector(t);
  return out;
}

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  bool operator==(const Color&) const = default;
};

// From `from` toward `to` by at most `max_step`, never past it.
inline Vec2 move_towards(Vec2 from, Vec2 to, float max_step) {
  const Vec2 d = to - from;
  const float len = d.length();
  // Returns the target itself, so arrival can be tested with ==, and a zero len never reaches the
  // division. From (0, 0) to (3, 4) with max_step 2, len is 5 and the result is (1.2, 1.6).
  if (len <= max_step || len == 0.0f) return to;
  return from + d * (max_step / len);
}

// NaN fails both comparisons and comes back unchanged.
inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace torvund
