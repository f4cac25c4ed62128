#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotations in our left-handed frame (x right, y up,
// z forward). A positive angle turns clockwise when looking along +axis.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Turns z about world z, then x about world x, then y about world y.
  static Quaternion Euler(const Vector3& degrees);
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  // Inverse of Euler, each angle in [0, 360). At x = +-90 the z turn is
  // folded into y.
  Vector3 EulerAngles() const;

  // Identity for a zero axis.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // degrees in [0, 360]; the axis is Right for the identity.
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  // Identity for a zero forward. When forward and up are parallel the
  // shortest turn from Forward to forward is used.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  // Shortest turn; half a turn about the axis nearest to Up when the
  // directions are opposite; identity for a zero vector.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised lerp along the shorter path, t clamped.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Identity for a zero quaternion.
  // Inline: turning a child to a world rotation calls it for every swaying
  // object every frame.
  static Quaternion Inverse(const Quaternion& q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength == 0.0f) return Identity();
    const float scale = 1.0f / sqrLength;
    return {-q.x * scale, -q.y * scale, -q.z * scale, q.w * scale};
  }
  // Degrees, in [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Identity for a zero quaternion.
  Quaternion Normalized() const;

  // (a * b) * v == a * (b * v).
  constexpr Quaternion operator*(const Quaternion& o) const {
    // One line per component reads as the formula.
    // clang-format off
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
    // clang-format on
  }
  constexpr Vector3 operator*(const Vector3& v) const {
    const Vector3 axis{x, y, z};
    const Vector3 twice = Vector3::Cross(axis, v) * 2.0f;
    return v + twice * w + Vector3::Cross(axis, twice);
  }
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
