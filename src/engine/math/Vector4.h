/*
 * Plain four-float value type with component-wise sums, negation and scaling; w is treated like
 * the other components and also starts at 0.
 */
#pragma once

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  // Exact comparison, with no tolerance for rounding.
  constexpr bool operator==(const Vector4&) const = default;
};

// Lets the factor be written first.
constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

}  // namespace engine
