/*
 * Reads a joystick as a deflection and a direction, and turns, drops or points a character
 * accordingly. The free functions keep nothing between calls, so the caller has to carry the fall
 * velocity from one frame to the next.
 */
#include "player/CharacterMotion.h"

#include <cmath>

#include "engine/math/Quaternion.h"

namespace game {

namespace {

constexpr float kDeadZone = 0.1f;
constexpr float kZeroDirection = 1e-5f;
constexpr float kTurnRate = 10.0f;
// Keeps the character pressed to the ground once it has landed.
constexpr float kGroundedFallSpeed = -2.0f;
constexpr float kZeroFlatForward = 1e-10f;

}  // namespace

StickReading StickReading::Of(const engine::VirtualJoystick* stick) {
  if (stick == nullptr) return {};
  return {stick->Horizontal(), stick->Vertical()};
}

float StickReading::Deflection() const { return std::sqrt(h * h + v * v); }

// Measured on both axes together: 0.08 on each gives about 0.113 and counts, though neither alone
// reaches 0.1.
bool StickReading::Pushed() const { return Deflection() >= kDeadZone; }

engine::Vector3 StickReading::Direction() const {
  const float deflection = Deflection();
  // The threshold keeps a centred stick from dividing by zero.
  return deflection > kZeroDirection ? Heading() / deflection : engine::Vector3::Zero();
}

void TurnTowards(engine::Transform& character, const engine::Vector3& heading, float deltaTime) {
  const engine::Quaternion target = engine::Quaternion::LookRotation(heading, engine::Vector3::Up());
  // At 60 frames a second the factor is about 0.17, so each frame covers a sixth of the angle left
  // and the turn eases out.
  character.SetRotation(engine::Quaternion::Slerp(character.Rotation(), target, deltaTime * kTurnRate));
}

void Fall(engine::CharacterMover* mover, engine::Vector3& velocity, float gravity, float deltaTime) {
  if (mover == nullptr) return;
  if (!mover->IsGrounded()) {
    velocity.y += gravity * deltaTime;
    mover->Move(velocity * deltaTime);
  } else if (velocity.y < 0.0f) {
    // Replaces the speed gathered while falling, which would otherwise carry over into the next
    // drop; an upward velocity is left alone.
    velocity.y = kGroundedFallSpeed;
  }
}

void FaceCamera(engine::Transform& character, const engine::Camera* camera) {
  if (camera == nullptr) return;
  engine::Vector3 forward = camera->GetTransform().Forward();
  forward.y = 0.0f;
  // A camera looking straight up or down has no level direction to use, so the character keeps its
  // rotation.
  if (forward.SqrLength() < kZeroFlatForward) return;
  // Negated so the character looks back towards the camera: a view along +z turns it to -z.
  character.SetRotation(engine::Quaternion::LookRotation({-forward.x, 0.0f, -forward.z}, engine::Vector3::Up()));
}

}  // namespace game
