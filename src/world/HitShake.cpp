/*
 * Swings a transform by a sine for a short time, one step a frame, then restores its rotation.
 */
#include "world/HitShake.h"

#include "engine/core/GameTime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Trigonometry.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeDegrees = 3.0f;
constexpr float kShakeRate = 50.0f;  // radians a second

}  // namespace

engine::Routine HitShake(engine::Transform& transform, const engine::GameTime& time) {
  const engine::Quaternion start = transform.LocalRotation();
  float elapsed = 0;
  while (elapsed < kShakeSeconds) {
    // At 0.03 seconds the sine sees 1.5 radians, which gives almost the full 3 degrees.
    const float degrees = kShakeDegrees * engine::Sin(kShakeRate * elapsed);
    transform.SetLocalRotation(start * engine::Quaternion::AngleAxis(degrees, engine::Vector3::Forward()));
    elapsed += time.DeltaTime();
    co_await engine::NextFrame();
  }
  // The loop can end at any angle, so the start rotation is put back exactly.
  transform.SetLocalRotation(start);
}

}  // namespace game
