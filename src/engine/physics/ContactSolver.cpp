#include "engine/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/MassProperties.h"
#include "engine/physics/ShapePlacement.h"

namespace engine {

namespace {

constexpr int kIterations = 4;
// Contacts are taken a little before they touch, so the solver can stop a
// body at the surface instead of pulling it back out.
constexpr float kContactMargin = 0.01f;
// Overlap up to this depth is left alone; it keeps resting contacts from
// flickering between touching and not.
constexpr float kAllowedOverlap = 0.005f;
// Share of the remaining overlap pushed out per substep, and a cap on that
// push so a deep start does not fling the body.
constexpr float kOverlapCorrection = 0.2f;
constexpr float kMaxCorrectionSpeed = 2.0f;
// Slower impacts do not bounce: a resting body stays resting.
constexpr float kBounceThreshold = 1.0f;
// Rolling resistance while pressed against something: a share of the spin
// per second, and a steady slowing of the surface speed (m/s^2) so that
// round pieces come to a stop.
constexpr float kRollingDamping = 1.5f;
constexpr float kRollingDeceleration = 2.5f;
constexpr float kMaxAngularSpeed = 50.0f;

Vector3 PerpendicularTo(const Vector3& normal) {
  if (std::fabs(normal.x) > 0.57f) return Vector3(normal.y, -normal.x, 0).Normalized();
  return Vector3(0, normal.z, -normal.y).Normalized();
}

Vector3 Damped(const Vector3& value, float ratePerSecond, float step) {
  return ratePerSecond > 0 ? value * (1.0f / (1.0f + ratePerSecond * step)) : value;
}

Quaternion Turned(const Quaternion& rotation, const Vector3& angularVelocity, float step) {
  const Quaternion spin = Quaternion(angularVelocity.x, angularVelocity.y, angularVelocity.z, 0) * rotation;
  const float half = 0.5f * step;
  return Quaternion(rotation.x + spin.x * half, rotation.y + spin.y * half, rotation.z + spin.z * half,
                    rotation.w + spin.w * half)
      .Normalized();
}

}  // namespace

inline Vector3 ContactSolver::RelativeVelocity(const BodyState& body, const Contact& contact) {
  return body.velocity + Vector3::Cross(body.angularVelocity, contact.offset) - contact.obstacleVelocity;
}

inline float ContactSolver::SpeedAlong(const BodyState& body, const Contact& contact, int direction) {
  const Vector3& along = direction == 0 ? contact.normal : contact.tangents[direction - 1];
  return Vector3::Dot(body.velocity, along) + Vector3::Dot(body.angularVelocity, contact.arm[direction]) -
         contact.obstacleSpeed[direction];
}

inline void ContactSolver::ApplyImpulse(BodyState& body, const Vector3& direction, const Vector3& spinPerImpulse,
                                        float impulse) const {
  body.velocity += direction * (impulse * inverseMass_);
  body.angularVelocity += spinPerImpulse * impulse;
}

bool ContactSolver::Advance(BodyState& body, const BodyMaterial& material, const std::vector<Shape>& shapes,
                            const Surroundings& surroundings, float deltaTime, int substeps) {
  mass_ = std::max(material.mass, 1e-4f);
  inverseMass_ = 1.0f / mass_;
  rollingRadius_ = shapes.empty() ? 0.5f : std::max(ReachOf(shapes.front()), 0.01f);
  pressed_ = false;
  const float step = deltaTime / static_cast<float>(substeps);
  for (int substep = 0; substep < substeps; ++substep) Substep(body, material, shapes, surroundings, step);
  return pressed_;
}

void ContactSolver::Substep(BodyState& body, const BodyMaterial& material, const std::vector<Shape>& shapes,
                            const Surroundings& surroundings, float step) {
  if (material.useGravity) body.velocity += surroundings.gravity * step;
  body.velocity = Damped(body.velocity, material.drag, step);
  body.angularVelocity = Damped(body.angularVelocity, material.angularDrag, step);

  Gather(body, shapes, surroundings, step);
  Prepare(body, material, step);
  Solve(body, material);

  pressed_ = std::any_of(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.normalImpulse > 0; });
  if (pressed_) ResistRolling(body, step);
  const float angularSpeed = body.angularVelocity.Length();
  if (angularSpeed > kMaxAngularSpeed) body.angularVelocity *= kMaxAngularSpeed / angularSpeed;

  body.centerOfMass += body.velocity * step;
  body.rotation = Turned(body.rotation, body.angularVelocity, step);
}

void ContactSolver::ResistRolling(BodyState& body, float step) const {
  body.angularVelocity = Damped(body.angularVelocity, kRollingDamping, step);
  const float spin = body.angularVelocity.Length();
  if (spin == 0) return;
  const float slowed = std::max(spin - kRollingDeceleration / rollingRadius_ * step, 0.0f);
  body.angularVelocity *= slowed / spin;
}

void ContactSolver::Gather(const BodyState& body, const std::vector<Shape>& shapes, const Surroundings& surroundings,
                           float step) {
  contacts_.clear();
  placed_.clear();
  for (const Shape& shape : shapes) placed_.push_back(PlaceShape(shape, body.centerOfMass, body.rotation));
  if (!placed_.empty()) inertiaShape_ = placed_.front();
  TakeInertia();
  const float spin = body.angularVelocity.Length();
  for (std::size_t index = 0; index < placed_.size(); ++index) {
    const Shape& placed = placed_[index];
    const float reach = ReachOf(shapes[index]);
    const float margin = (body.velocity.Length() + spin * reach) * step + kContactMargin;
    const Aabb bounds = BoundsOf(placed);
    // No feature lies lower than the bounds: one high above the ground has none near it.
    if (surroundings.ground && bounds.min.y - *surroundings.ground < margin) {
      const float ground = *surroundings.ground;
      ForEachFeature(placed, [&](const ContactFeature& feature) {
        const float separation = feature.point.y - feature.radius - ground;
        if (separation < margin) {
          AddContact(body, feature.point - Vector3::Up() * feature.radius, Vector3::Up(), separation, Vector3::Zero());
        }
      });
    }
    for (const Obstacle& obstacle : *surroundings.obstacles) {
      const float reachOut = margin + obstacle.velocity.Length() * step;
      if (!bounds.Expanded(reachOut).Overlaps(obstacle.bounds)) continue;
      const std::size_t before = contacts_.size();
      ForEachFeature(placed, [&](const ContactFeature& feature) {
        const SurfaceDistance surface = DistanceToSurface(obstacle.shape, feature.point);
        const float separation = surface.distance - feature.radius;
        if (separation < reachOut) {
          AddContact(body, feature.point - surface.normal * feature.radius, surface.normal, separation,
                     obstacle.velocity);
        }
      });
      // An edge or a round obstacle can poke into a face between the
      // features; the overlap itself is the contact then.
      if (contacts_.size() != before) continue;
      if (const auto overlap = Penetrate(placed, obstacle.shape)) {
        AddContact(body, overlap->point, overlap->normal, -overlap->depth, obstacle.velocity);
      }
    }
  }
}

void ContactSolver::AddContact(const BodyState& body, const Vector3& point, const Vector3& normal, float separation,
                               const Vector3& obstacleVelocity) {
  Contact contact;
  contact.offset = point - body.centerOfMass;
  contact.normal = normal;
  contact.tangents[0] = PerpendicularTo(normal);
  contact.tangents[1] = Vector3::Cross(normal, contact.tangents[0]);
  contact.separation = separation;
  contact.obstacleVelocity = obstacleVelocity;
  contacts_.push_back(contact);
}

void ContactSolver::TakeInertia() {
  if (!placed_.empty()) {
    inverseInertia_ = InverseInertiaColumns(inertiaShape_, mass_);
    return;
  }
  const float spin = 1.0f / (0.1f * mass_);
  inverseInertia_ = {Vector3(spin, 0, 0), Vector3(0, spin, 0), Vector3(0, 0, spin)};
}

Vector3 ContactSolver::InverseInertia(const Vector3& vector) const {
  return inverseInertia_[0] * vector.x + inverseInertia_[1] * vector.y + inverseInertia_[2] * vector.z;
}

void ContactSolver::Prepare(const BodyState& body, const BodyMaterial& material, float step) {
  // Fills the arm, spin per impulse and obstacle speed along one direction
  // and returns the effective mass along it.
  const auto response = [&](Contact& contact, const Vector3& direction, int index) {
    const Vector3 arm = Vector3::Cross(contact.offset, direction);
    contact.arm[index] = arm;
    contact.spinPerImpulse[index] = InverseInertia(arm);
    contact.obstacleSpeed[index] = Vector3::Dot(contact.obstacleVelocity, direction);
    return 1.0f / (inverseMass_ + Vector3::Dot(arm, contact.spinPerImpulse[index]));
  };
  // A contact that cannot close within the substep does nothing.
  std::erase_if(contacts_, [&](const Contact& contact) {
    return contact.separation > 0 &&
           Vector3::Dot(RelativeVelocity(body, contact), contact.normal) * step >= -contact.separation;
  });
  for (Contact& contact : contacts_) {
    contact.normalMass = response(contact, contact.normal, 0);
    for (int axis = 0; axis < 2; ++axis) {
      contact.tangentMass[axis] = response(contact, contact.tangents[axis], axis + 1);
    }
    const float approach = SpeedAlong(body, contact, 0);
    const float bounce = approach < -kBounceThreshold ? -approach * material.bounciness : 0.0f;
    if (contact.separation > 0) {
      // Not touching yet: it may close the gap within this substep, no more,
      // and bounces if it would hit hard.
      const bool bouncesThisStep = bounce > 0 && approach * step < -contact.separation;
      contact.target = bouncesThisStep ? bounce : -contact.separation / step;
    } else {
      const float overlap = std::max(-contact.separation - kAllowedOverlap, 0.0f);
      contact.target = std::max(bounce, std::min(kOverlapCorrection * overlap / step, kMaxCorrectionSpeed));
    }
  }
}

void ContactSolver::Solve(BodyState& body, const BodyMaterial& material) {
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    for (Contact& contact : contacts_) {
      const float speed = SpeedAlong(body, contact, 0);
      const float total = std::max(contact.normalImpulse + contact.normalMass * (contact.target - speed), 0.0f);
      ApplyImpulse(body, contact.normal, contact.spinPerImpulse[0], total - contact.normalImpulse);
      contact.normalImpulse = total;

      const float limit = material.friction * contact.normalImpulse;
      for (int axis = 0; axis < 2; ++axis) {
        const Vector3& tangent = contact.tangents[axis];
        const float slip = SpeedAlong(body, contact, axis + 1);
        const float held = Clamp(contact.tangentImpulse[axis] - contact.tangentMass[axis] * slip, -limit, limit);
        ApplyImpulse(body, tangent, contact.spinPerImpulse[axis + 1], held - contact.tangentImpulse[axis]);
        contact.tangentImpulse[axis] = held;
      }
    }
  }
}

}  // namespace engine
