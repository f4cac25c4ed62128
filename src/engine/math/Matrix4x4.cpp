/*
 * Builds transform and projection matrices and applies them to points and directions. Identity
 * comes from Scale, and Translation and Rotation start from Identity and overwrite only their own
 * entries. The last row stays (0, 0, 0, 1) in all of these, while Perspective puts depth into w,
 * so its results need MultiplyPoint's divide.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/MathUtil.h"

namespace engine {

Matrix4x4 Matrix4x4::Identity() { return Scale(Vector3::One()); }

Matrix4x4 Matrix4x4::Translation(const Vector3& offset) {
  Matrix4x4 m = Identity();
  m.At(0, 3) = offset.x;
  m.At(1, 3) = offset.y;
  m.At(2, 3) = offset.z;
  return m;
}

Matrix4x4 Matrix4x4::Rotation(const Quaternion& rotation) {
  // The columns are where the rotation takes the axes.
  const Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()};
  Matrix4x4 m = Identity();
  for (int column = 0; column < 3; ++column) {
    m.At(0, column) = axes[column].x;
    m.At(1, column) = axes[column].y;
    m.At(2, column) = axes[column].z;
  }
  return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
  Matrix4x4 m;
  m.At(0, 0) = scale.x;
  m.At(1, 1) = scale.y;
  m.At(2, 2) = scale.z;
  m.At(3, 3) = 1;
  return m;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& offset, const Quaternion& rotation, const Vector3& scale) {
  return Translation(offset) * Rotation(rotation) * Scale(scale);
}

Matrix4x4 Matrix4x4::Perspective(float verticalFieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
  const float halfAngle = verticalFieldOfViewDegrees * 0.5f * kDeg2Rad;
  // The cotangent of the half angle: at 90 degrees it is 1, so a point as high as it is deep lands
  // on the top edge.
  const float focal = Cos(halfAngle) / Sin(halfAngle);
  const float range = farPlane - nearPlane;
  Matrix4x4 m;
  m.At(0, 0) = focal / aspect;
  m.At(1, 1) = focal;
  // With planes at 1 and 3 the two entries are 2 and -3: depth 1 gives -1 / 1 = -1 and depth 3
  // gives 3 / 3 = 1.
  m.At(2, 2) = (farPlane + nearPlane) / range;
  m.At(2, 3) = -2.0f * farPlane * nearPlane / range;
  m.At(3, 2) = 1;
  return m;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
  Matrix4x4 product;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += At(row, k) * other.At(k, column);
      product.At(row, column) = sum;
    }
  }
  return product;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float out[4] = {};
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) out[row] += At(row, k) * in[k];
  }
  return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
  const Vector4 clip = *this * Vector4(point.x, point.y, point.z, 1);
  // Needs a nonzero w; under Perspective that means a point off the camera's own plane.
  return Vector3(clip.x, clip.y, clip.z) / clip.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
  const Vector4 moved = *this * Vector4(point.x, point.y, point.z, 1);
  return {moved.x, moved.y, moved.z};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& direction) const {
  // The w of 0 cancels the translation column, so a direction is turned and scaled but not moved.
  const Vector4 turned = *this * Vector4(direction.x, direction.y, direction.z, 0);
  return {turned.x, turned.y, turned.z};
}

}  // namespace engine
