#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Trigonometry.h"

namespace engine {

namespace {

// Past this the sin(theta) divide in slerp loses precision and a normalised
// lerp is indistinguishable.
constexpr float kDotNearlyEqual = 0.9995f;
// Below this cos(x) the Euler x angle is treated as +-90 degrees.
constexpr float kGimbalCosine = 1e-5f;

float WrapDegrees(float degrees) {
  const float wrapped = Repeat(degrees, 360.0f);
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// b flipped to the same hemisphere as a, so blends take the shorter way.
Quaternion SameHemisphere(const Quaternion& a, const Quaternion& b) {
  return Quaternion::Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
}

Quaternion NormalizedLerp(const Quaternion& a, const Quaternion& b, float t) {
  return Sum(Scaled(a, 1.0f - t), Scaled(SameHemisphere(a, b), t)).Normalized();
}

// Rotation matrix with the given orthonormal columns (images of Right, Up,
// Forward), converted by the largest-diagonal method to stay well conditioned.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
         AngleAxis(zDegrees, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  // Rotation matrix entries; Y * X * Z gives m12 = -sin x and
  // (m10, m11) = cos x (sin z, cos z).
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m01 = 2.0f * (q.x * q.y - q.w * q.z);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  const float m21 = 2.0f * (q.y * q.z + q.w * q.x);

  const float cosX = std::sqrt(m10 * m10 + m11 * m11);
  const float xRadians = Atan2(-m12, cosX);
  // At x = +-90 only y - z (or y + z) is defined, so z = 0 puts all of it in
  // y. Near there z comes from tiny, noisy entries; y is read from
  // Y * X = R * Z^-1 so that it absorbs z's error and the rotation stays exact.
  const float zRadians = cosX > kGimbalCosine ? Atan2(m10, m11) : 0.0f;
  const float sinZ = Sin(zRadians);
  const float cosZ = Cos(zRadians);
  const float yRadians = Atan2(sinZ * m21 - cosZ * m20, cosZ * m00 - sinZ * m01);
  return {WrapDegrees(xRadians * kRad2Deg), WrapDegrees(yRadians * kRad2Deg), WrapDegrees(zRadians * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unit = axis.Normalized();
  if (unit == Vector3::Zero()) {
    return Identity();
  }
  const float half = degrees * kDeg2Rad * 0.5f;
  const Vector3 v = unit * Sin(half);
  return {v.x, v.y, v.z, Cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  const Quaternion q = Normalized();
  const Vector3 v{q.x, q.y, q.z};
  const float sinHalf = v.Length();
  degrees = 2.0f * Atan2(sinHalf, q.w) * kRad2Deg;
  axis = sinHalf > 1e-7f ? v / sinHalf : Vector3::Right();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) {
    return Identity();
  }
  const Vector3 right = Vector3::Cross(up.Normalized(), f).Normalized();
  if (right == Vector3::Zero()) {
    return FromToRotation(Vector3::Forward(), f);
  }
  return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) {
    return Identity();
  }
  // Half-angle trick: (a x b, 1 + a.b) normalised is the turn from a to b.
  // It vanishes only for opposite directions, where any half turn about a
  // perpendicular works; the one nearest to Up keeps the turn a yaw.
  const Vector3 c = Vector3::Cross(a, b);
  // 1 + a.b written as |a + b|^2 / 2 keeps its precision when nearly opposite.
  const Quaternion halfway{c.x, c.y, c.z, 0.5f * (a + b).SqrLength()};
  if (Dot(halfway, halfway) < 1e-12f) {
    Vector3 axis = Vector3::ProjectOnPlane(Vector3::Up(), a).Normalized();
    if (axis == Vector3::Zero()) {
      axis = Vector3::Right();
    }
    return AngleAxis(180.0f, axis);
  }
  return halfway.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion target = SameHemisphere(a, b);
  const float dot = Dot(a, target);
  if (dot > kDotNearlyEqual) {
    return NormalizedLerp(a, target, t);
  }
  const float theta = Acos(dot);
  const float sinTheta = Sin(theta);
  const float weightA = Sin((1.0f - t) * theta) / sinTheta;
  const float weightB = Sin(t * theta) / sinTheta;
  return Sum(Scaled(a, weightA), Scaled(target, weightB)).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return NormalizedLerp(a, b, Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f || maxDegreesDelta >= angle) {
    return to;
  }
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // atan2 on the relative turn stays accurate for tiny angles, unlike acos.
  const Quaternion relative = Inverse(a.Normalized()) * b.Normalized();
  const float sinHalf = Vector3{relative.x, relative.y, relative.z}.Length();
  return 2.0f * Atan2(sinHalf, std::fabs(relative.w)) * kRad2Deg;
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length < 1e-12f) {
    return Identity();
  }
  return Scaled(*this, 1.0f / length);
}

}  // namespace engine
