/*
 * Shared helpers for the geometry tests: builders that wrap each shape in the Shape variant, a few
 * ready-made shapes, and readable printing for failure messages. The test tables combine these
 * through PairCase, which holds two shapes and an expected result of a type the test picks.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/geometry/Shapes.h"
#include "engine/math/MathTestSupport.h"
#include "engine/math/Quaternion.h"

namespace engine {

inline void PrintTo(const Shape& shape, std::ostream* os) {
  if (const auto* sphere = std::get_if<Sphere>(&shape)) {
    *os << "Sphere" << ::testing::PrintToString(sphere->center) << " r " << sphere->radius;
  } else if (const auto* capsule = std::get_if<Capsule>(&shape)) {
    *os << "Capsule" << ::testing::PrintToString(capsule->a) << "-" << ::testing::PrintToString(capsule->b) << " r "
        << capsule->radius;
  } else {
    // Reached once sphere and capsule are ruled out; std::get throws if the variant holds
    // something else, so a new shape type needs its own branch here and in Translated.
    const Box& box = std::get<Box>(shape);
    *os << "Box" << ::testing::PrintToString(box.center) << " rot " << ::testing::PrintToString(box.rotation)
        << " half " << ::testing::PrintToString(box.halfExtents);
  }
}

namespace geometry_test {

inline Shape MakeSphere(const Vector3& center, float radius) { return Sphere{center, radius}; }
inline Shape MakeCapsule(const Vector3& a, const Vector3& b, float radius) { return Capsule{a, b, radius}; }
// The half extents come before the rotation here, but after it in Box itself.
inline Shape MakeBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation = {}) {
  return Box{center, rotation, halfExtents};
}
// The unit cube turned 45 degrees about z: its top is a ridge along z at
// y = sqrt(0.5).
inline Shape RidgeAlongZ(const Vector3& center) {
  return MakeBox(center, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 0, 45));
}
// The same turned about x: its bottom is a ridge along x.
inline Shape RidgeAlongX(const Vector3& center) {
  return MakeBox(center, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(45, 0, 0));
}

inline Shape Translated(const Shape& shape, const Vector3& offset) {
  Shape moved = shape;
  if (auto* sphere = std::get_if<Sphere>(&moved)) {
    sphere->center += offset;
  } else if (auto* capsule = std::get_if<Capsule>(&moved)) {
    // Both ends must move together, or the capsule would stretch instead of shifting.
    capsule->a += offset;
    capsule->b += offset;
  } else {
    std::get<Box>(moved).center += offset;
  }
  return moved;
}

// Half the diagonal of a unit square, sqrt(0.5): how far a unit cube's edge reaches after a 45
// degree turn.
inline constexpr float kHalfDiagonal = 0.70710678f;

inline const Shape kUnitBox = MakeBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
inline const Shape kTurnedBox = MakeBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 45, 0));
// The core segment runs from y = 0 to 2; with the radius the capsule spans -0.5 to 2.5.
inline const Shape kUpright = MakeCapsule({0, 0, 0}, {0, 2, 0}, 0.5f);

// A named pair of shapes and what a test expects of them.
template <typename Expected>
struct PairCase {
  const char* name;
  Shape a;
  Shape b;
  Expected expected;
};

template <typename Expected>
void PrintTo(const PairCase<Expected>& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace geometry_test
}  // namespace engine
