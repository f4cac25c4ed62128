#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix acting on column vectors (M * v), stored column by column so
// a renderer can upload Data() as it is.
struct Matrix4x4 {
  std::array<float, 16> elements{};

  float At(int row, int column) const { return elements[column * 4 + row]; }
  float& At(int row, int column) { return elements[column * 4 + row]; }
  const float* Data() const { return elements.data(); }

  static Matrix4x4 Identity();
  static Matrix4x4 Translation(const Vector3& offset);
  static Matrix4x4 Rotation(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);
  // Scale first, then rotation, then translation: an object's local-to-world.
  static Matrix4x4 TRS(const Vector3& offset, const Quaternion& rotation, const Vector3& scale);
  // From camera space (x right, y up, z forward) to clip space with
  // w = depth; after the divide x and y are -1..1 across the view and z runs
  // from -1 at the near plane to 1 at the far plane.
  static Matrix4x4 Perspective(float verticalFieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

  Matrix4x4 operator*(const Matrix4x4& other) const;
  Vector4 operator*(const Vector4& v) const;
  // With the divide by w, for projections.
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Ignores the last row: for rigid and scaling matrices.
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  Vector3 MultiplyVector(const Vector3& direction) const;
};

}  // namespace engine
