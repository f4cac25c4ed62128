/*
 * Three-float value type for positions, directions and scales, with the geometric helpers built on
 * it. Dot, Cross and Length carry the rest: projection divides two dot products, and Angle feeds a
 * cross length and a dot to Atan2. Operations return new values; only the compound assignments and
 * Normalize change the object. Functions that would divide by a vanishing length test for it first
 * and return a defined result.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Trigonometry.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr Vector3& operator/=(float s) { return *this = *this / s; }
  // Compares components exactly; ApproximatelyEqual is the test that allows for rounding.
  constexpr bool operator==(const Vector3&) const = default;

  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SqrLength()); }
  Vector3 Normalized() const {
    const float length = Length();
    // A vector of length 1e-5 or less comes back as zero, not as a unit vector, so code that needs
    // a direction must handle that case.
    return length > 1e-5f ? *this / length : Zero();
  }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The ordinary component formula; with x right, y up, z forward this gives
  // Cross(Right, Up) == Forward.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    // Swapping the operands flips the sign, and parallel vectors give zero.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (b - a).Length(); }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // t outside [0, 1] runs past the ends: from 0 to 10, t = 1.5 gives 15. At t = 1 rounding may
  // leave the result slightly off b.
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    // When either component is NaN the comparison fails and a's component is kept, so the order of
    // the arguments matters.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  }

  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.Length();
    // Returning the target itself makes arrival exact, with no overshoot. The zero test matters
    // for a negative delta, which would otherwise reach the division with distance 0.
    if (distance <= maxDistanceDelta || distance == 0.0f) {
      return target;
    }
    // Going from 0 towards 10 by 3 scales the gap by 3 / 10 and lands on 3. A negative delta moves
    // away from the target.
    return current + toTarget * (maxDistanceDelta / distance);
  }

  // Zero when the normal is too short to give a direction.
  static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    // Dividing by the squared length means the normal need not be unit length: (3, 4, 0) onto (0,
    // 2, 0) is 8 / 4 = 2 times the normal, or (0, 4, 0).
    const float normalSqrLength = Dot(onNormal, onNormal);
    return normalSqrLength > 1e-15f ? onNormal * (Dot(v, onNormal) / normalSqrLength) : Zero();
  }
  static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // With a normal too short to project on, v comes back unchanged.
    return v - Project(v, planeNormal);
  }

  // atan2 keeps small angles accurate where acos of the dot would not; zero
  // vectors give 0.
  static float Angle(const Vector3& a, const Vector3& b) { return Atan2(Cross(a, b).Length(), Dot(a, b)) * kRad2Deg; }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

inline bool ApproximatelyEqual(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
  // Measures the distance between the points, not each component, and compares squares to skip the
  // root. The test is strict, so a tolerance of 0 rejects even equal vectors.
  return (b - a).SqrLength() < tolerance * tolerance;
}

}  // namespace engine
