#include "engine/physics/MassProperties.h"

#include <algorithm>

#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Keeps degenerate shapes (zero size) from giving infinite spin.
constexpr float kMinimumExtent = 0.01f;

float Square(float value) { return value * value; }

Vector3 ForSphere(const Sphere& sphere, float mass, const Vector3& vector) {
  const float radius = std::max(sphere.radius, kMinimumExtent);
  return vector / (0.4f * mass * Square(radius));
}

// Cylinder between the caps plus the two half spheres, each with its share
// of the mass by volume.
Vector3 ForCapsule(const Capsule& capsule, float mass, const Vector3& vector) {
  const float radius = std::max(capsule.radius, kMinimumExtent);
  const Vector3 segment = capsule.b - capsule.a;
  const float length = segment.Length();
  if (length < kMinimumExtent) return ForSphere(Sphere{Vector3::Zero(), radius}, mass, vector);
  const float cylinderVolume = length;  // pi r^2 left out of both
  const float capsVolume = 4.0f / 3.0f * radius;
  const float cylinderMass = mass * cylinderVolume / (cylinderVolume + capsVolume);
  const float capsMass = mass - cylinderMass;
  const float r2 = Square(radius);
  const float axial = cylinderMass * r2 * 0.5f + capsMass * 0.4f * r2;
  const float across = cylinderMass * (Square(length) / 12.0f + r2 * 0.25f) +
                       capsMass * (0.4f * r2 + Square(length) * 0.25f + 0.375f * length * radius);
  const Vector3 axis = segment / length;
  const Vector3 along = axis * Vector3::Dot(axis, vector);
  return along / axial + (vector - along) / across;
}

// About the box's own axes.
Vector3 BoxInertia(const Box& box, float mass) {
  const Vector3 half = Vector3::Max(box.halfExtents, Vector3(kMinimumExtent, kMinimumExtent, kMinimumExtent));
  const Vector3 squared = Vector3::Scale(half, half);
  return Vector3(squared.y + squared.z, squared.x + squared.z, squared.x + squared.y) * (mass / 3.0f);
}

Vector3 ForBox(const Box& box, float mass, const Vector3& vector) {
  const Vector3 inertia = BoxInertia(box, mass);
  const Vector3 local = Quaternion::Inverse(box.rotation) * vector;
  return box.rotation * Vector3(local.x / inertia.x, local.y / inertia.y, local.z / inertia.z);
}

}  // namespace

Vector3 ApplyInverseInertia(const Shape& shape, float mass, const Vector3& vector) {
  if (const auto* sphere = std::get_if<Sphere>(&shape)) return ForSphere(*sphere, mass, vector);
  if (const auto* capsule = std::get_if<Capsule>(&shape)) return ForCapsule(*capsule, mass, vector);
  return ForBox(std::get<Box>(shape), mass, vector);
}

std::array<Vector3, 3> InverseInertiaColumns(const Shape& shape, float mass) {
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  const Box* box = std::get_if<Box>(&shape);
  if (box == nullptr) {
    return {ApplyInverseInertia(shape, mass, axes[0]), ApplyInverseInertia(shape, mass, axes[1]),
            ApplyInverseInertia(shape, mass, axes[2])};
  }
  // The sum over the box's axes of axis (axis . v) / inertia about it: the
  // rotation is taken once for all three columns.
  const Vector3 inertia = BoxInertia(*box, mass);
  const float inverse[3] = {1.0f / inertia.x, 1.0f / inertia.y, 1.0f / inertia.z};
  std::array<Vector3, 3> columns{};
  for (int k = 0; k < 3; ++k) {
    const Vector3 axis = box->rotation * axes[k];
    const Vector3 scaled = axis * inverse[k];
    columns[0] += scaled * axis.x;
    columns[1] += scaled * axis.y;
    columns[2] += scaled * axis.z;
  }
  return columns;
}

}  // namespace engine
