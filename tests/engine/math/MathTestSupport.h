#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Readable failure messages instead of raw bytes.
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Vectors that pin down a rotation completely.
inline constexpr Vector3 kProbeVectors[] = {Vector3::Right(), Vector3::Up(), Vector3::Forward(), {0.3f, -0.7f, 0.5f}};

// Compares rotations by what they do, so q and -q (and different Euler
// triples for the same turn) count as equal.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-4f) {
  for (const Vector3& probe : kProbeVectors) {
    const Vector3 byA = a * probe;
    const Vector3 byB = b * probe;
    if (!ApproximatelyEqual(byA, byB, tolerance)) {
      ::testing::Message message;
      message << "probe " << ::testing::PrintToString(probe) << " goes to " << ::testing::PrintToString(byA) << " vs "
              << ::testing::PrintToString(byB);
      return ::testing::AssertionFailure() << message;
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult NearVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  if (ApproximatelyEqual(actual, expected, tolerance)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not near "
                                       << ::testing::PrintToString(expected);
}

}  // namespace engine
