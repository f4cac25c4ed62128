#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/geometry/Shapes.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyMaterial.h"

namespace engine {

// One body's motion through a step, against things that do not answer back:
// the ground, static colliders and kinematic bodies. Bodies never touch one
// another, so each is solved alone.

struct BodyState {
  Vector3 centerOfMass;
  Quaternion rotation;
  Vector3 velocity;
  Vector3 angularVelocity;
};

struct Obstacle {
  Shape shape;
  Aabb bounds;
  Vector3 velocity;  // a kinematic body's; zero for static colliders
};

struct Surroundings {
  Vector3 gravity;
  std::optional<float> ground;  // the solid half-space below this height
  const std::vector<Obstacle>* obstacles = nullptr;
};

class ContactSolver {
 public:
  // `shapes` are the body's solid shapes in its own frame (origin at the
  // centre of mass, unrotated); the first gives the inertia. Splits dt into
  // `substeps` equal parts. Returns whether the body was pressed against
  // something in the last of them.
  bool Advance(BodyState& body, const BodyMaterial& material, const std::vector<Shape>& shapes,
               const Surroundings& surroundings, float deltaTime, int substeps);

 private:
  struct Contact {
    Vector3 offset;  // from the centre of mass
    Vector3 normal;
    Vector3 tangents[2];
    // Per direction (the normal, then each tangent): offset x direction, so
    // the spin's share of the speed along it is one dot product; the angular
    // velocity change per unit impulse; the obstacle's own speed along it.
    Vector3 arm[3];
    Vector3 spinPerImpulse[3];
    float obstacleSpeed[3] = {0, 0, 0};
    Vector3 obstacleVelocity;
    float separation = 0;  // negative: overlapping
    float normalMass = 0;
    float tangentMass[2] = {0, 0};
    float target = 0;  // the normal speed the contact aims for
    float normalImpulse = 0;
    float tangentImpulse[2] = {0, 0};
  };

  void Substep(BodyState& body, const BodyMaterial& material, const std::vector<Shape>& shapes,
               const Surroundings& surroundings, float step);
  void Gather(const BodyState& body, const std::vector<Shape>& shapes, const Surroundings& surroundings, float step);
  void AddContact(const BodyState& body, const Vector3& point, const Vector3& normal, float separation,
                  const Vector3& obstacleVelocity);
  void Prepare(const BodyState& body, const BodyMaterial& material, float step);
  void Solve(BodyState& body, const BodyMaterial& material);
  void ResistRolling(BodyState& body, float step) const;
  static Vector3 RelativeVelocity(const BodyState& body, const Contact& contact);
  // The relative speed along the contact's direction (0 normal, 1 and 2
  // tangents), once Prepare has filled the arms.
  static float SpeedAlong(const BodyState& body, const Contact& contact, int direction);
  void TakeInertia();
  void ApplyImpulse(BodyState& body, const Vector3& direction, const Vector3& spinPerImpulse, float impulse) const;
  Vector3 InverseInertia(const Vector3& vector) const;

  std::vector<Contact> contacts_;
  std::vector<Shape> placed_;
  Shape inertiaShape_;                     // the first shape as placed in this substep
  std::array<Vector3, 3> inverseInertia_;  // its world inverse inertia, by columns
  float mass_ = 1;
  float inverseMass_ = 1;
  float rollingRadius_ = 0.5f;  // how far the first shape reaches from the centre
  bool pressed_ = false;
};

}  // namespace engine
