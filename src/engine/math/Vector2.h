/*
 * Two-float value type with component-wise arithmetic, length and dot product. The compound
 * assignments go through the plain operators, so each formula is written once. Whatever needs a
 * square root is left out of constexpr.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
  // Exact comparison: 0 equals -0, and a NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector2&) const = default;

  // Enough for comparing lengths without paying for the root.
  constexpr float SqrLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SqrLength()); }
  Vector2 Normalized() const {
    const float length = Length();
    // (3, 4) gives (0.6, 0.8). A length of 1e-5 or less gives zero, which avoids dividing by
    // nothing; callers must expect a result that is not unit length.
    return length > 1e-5f ? *this / length : Zero();
  }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace engine
