/*
 * Maps time to values for a single tween. Start captures the starting state, ConsumeDelay and
 * AdvanceClock move the clock, Progress or FinalProgress turns it into an eased fraction, and
 * Apply writes the matching value to the object's transform or a callback. Apply leans on what
 * Start stored, such as a shake's waypoints, so Start has to come first.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Unlike a + (b - a) * t this lands exactly on a at 0 and on b at 1.
float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vector3 Mix(const Vector3& a, const Vector3& b, float t) { return a * (1.0f - t) + b * t; }

int RoundedMix(int a, int b, float t) {
  // Double holds every int exactly, while float loses whole numbers above 2^24. The clamp catches
  // eases that overshoot near the limits of int. Halves round away from zero: 0 to 10 at 0.25
  // gives 2.5, then 3.
  const double mixed = static_cast<double>(a) * (1.0 - t) + static_cast<double>(b) * t;
  return static_cast<int>(std::llround(std::clamp(mixed, double{INT_MIN}, double{INT_MAX})));
}

// Turns a direction by up to maxDegrees about a random axis across it.
Vector3 Deviate(const Vector3& direction, float maxDegrees, Random& random) {
  const Vector3 axis = Vector3::Cross(direction, random.OnUnitSphere());
  const float degrees = random.Range(0.0f, maxDegrees);
  // A random vector almost parallel to direction leaves a cross product too short to serve as an
  // axis.
  if (axis.SqrLength() < 1e-8f) return direction;
  return Quaternion::AngleAxis(degrees, axis) * direction;
}

// Each turn heads back roughly the way it came, so the shake rattles about
// its start instead of wandering off; with fade-out the reach shrinks
// linearly to nothing at the end.
std::vector<Vector3> DrawWaypoints(const Tween& shake, Random& random) {
  const int turns = std::max(shake.vibrato, 1);
  std::vector<Vector3> waypoints;
  waypoints.reserve(static_cast<std::size_t>(turns) + 2);
  waypoints.push_back(Vector3::Zero());
  Vector3 direction = random.OnUnitSphere();
  for (int turn = 1; turn <= turns; ++turn) {
    if (turn > 1) direction = Deviate(-direction, shake.randomness, random);
    // With 4 turns the reach runs 0.8, 0.6, 0.4, 0.2; the closing zero waypoint is the fifth step.
    const float reach = shake.fadeOut ? 1.0f - static_cast<float>(turn) / static_cast<float>(turns + 1) : 1.0f;
    waypoints.push_back(Vector3::Scale(direction, shake.strength) * reach);
  }
  waypoints.push_back(Vector3::Zero());
  return waypoints;
}

Vector3 ShakeOffset(const Tween& shake, float progress) {
  const auto segments = static_cast<int>(shake.waypoints.size()) - 1;
  const float along = Clamp01(progress) * static_cast<float>(segments);
  // At progress 1 along equals segments, and without the cap at + 1 would read past the last
  // waypoint. With 12 waypoints, progress 0.5 gives 5.5, halfway between waypoints 5 and 6.
  const int segment = std::min(static_cast<int>(along), segments - 1);
  const auto at = static_cast<std::size_t>(segment);
  Vector3 offset = Mix(shake.waypoints[at], shake.waypoints[at + 1], along - static_cast<float>(segment));
  if (shake.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
  return offset;
}

// The hops ride on the eased progress, so an eased jump also lands softly.
Vector3 JumpPosition(const Tween& jump, float progress) {
  Vector3 position = Mix(jump.from, jump.to, progress);
  const float hops = progress * static_cast<float>(jump.jumps);
  const float withinHop = hops - std::floor(hops);
  // The parabola is 0 at both ends of a hop and jumpPower in its middle. Two jumps at progress
  // 0.25 are half way through the first hop, so at full height.
  position.y += jump.jumpPower * 4.0f * withinHop * (1.0f - withinHop);
  return position;
}

Quaternion RotationAt(const Tween& rotate, float progress) {
  if (rotate.rotateMode == RotateMode::FastBeyond360) return Quaternion::Euler(Mix(rotate.from, rotate.to, progress));
  // FinalProgress yields exactly 0 or 1, so a finished turn gets the stored rotation without slerp
  // rounding. In between, the unclamped slerp lets an ease overshoot.
  if (progress == 0.0f) return rotate.fromRotation;
  if (progress == 1.0f) return rotate.toRotation;
  return Quaternion::SlerpUnclamped(rotate.fromRotation, rotate.toRotation, progress);
}

bool RunsBackwards(const Tween& tween, std::int64_t loop) { return tween.loopType == LoopType::Yoyo && loop % 2 == 1; }

}  // namespace

void Tween::Start(SceneObject* object, Random& random) {
  started = true;
  switch (kind) {
    case TweenKind::FloatTo:
      if (getter) from.x = getter();
      break;
    case TweenKind::Move:
    case TweenKind::Jump: from = object->GetTransform().Position(); break;
    case TweenKind::LocalMove: from = object->GetTransform().LocalPosition(); break;
    case TweenKind::Shake:
      from = object->GetTransform().LocalPosition();
      waypoints = DrawWaypoints(*this, random);
      break;
    case TweenKind::Scale: from = object->GetTransform().LocalScale(); break;
    case TweenKind::Rotate:
      fromRotation = object->GetTransform().Rotation();
      from = fromRotation.EulerAngles();
      break;
    case TweenKind::LocalRotate:
      fromRotation = object->GetTransform().LocalRotation();
      from = fromRotation.EulerAngles();
      break;
    case TweenKind::Float:
    case TweenKind::Int:
    case TweenKind::Sequence: break;
  }
}

bool Tween::ConsumeDelay(float& dt) {
  if (delayLeft <= 0.0f) return true;
  delayLeft -= dt;
  if (delayLeft > kTweenTimeSlack) return false;
  // A step of 0.6 against a delay of 0.5 leaves 0.1 for the tween itself; a remainder within the
  // slack leaves 0.
  dt = std::max(-delayLeft, 0.0f);
  delayLeft = 0.0f;
  return true;
}

bool Tween::AdvanceClock(float dt) {
  if (duration <= 0.0f) return true;
  elapsed += dt;
  if (elapsed < duration - kTweenTimeSlack) return false;
  // One long frame may span several loops: duration 1 and elapsed 2.3 give passed 2, leaving 0.3
  // in the third loop. The cap keeps the cast to an integer in range when the duration is tiny.
  const float passed = std::min(std::floor((elapsed + kTweenTimeSlack) / duration), 1e9f);
  if (loops >= 0 && loopsDone + static_cast<std::int64_t>(passed) >= loops) return true;
  loopsDone += static_cast<std::int64_t>(passed);
  // The slack can count a loop slightly early, which would leave a negative remainder.
  elapsed = std::max(elapsed - passed * duration, 0.0f);
  return false;
}

float Tween::Progress() const {
  float linear = duration > 0.0f ? Clamp01(elapsed / duration) : 1.0f;
  // Turned round before easing, so a backward loop retraces the forward curve instead of easing
  // afresh from the far end.
  if (RunsBackwards(*this, loopsDone)) linear = 1.0f - linear;
  return Evaluate(ease, linear);
}

float Tween::FinalProgress() const {
  // Two Yoyo loops end on loop 1, which runs backwards, so the result is 0. An endless tween
  // completed by Kill ends where its current loop was heading.
  const std::int64_t lastLoop = loops > 0 ? loops - 1 : loopsDone;
  return RunsBackwards(*this, lastLoop) ? 0.0f : 1.0f;
}

float Tween::TotalLength() const {
  if (kind == TweenKind::Sequence) return delayLeft + sequence.Length();
  return delayLeft + duration * static_cast<float>(loops > 0 ? loops : 1);
}

void Tween::Apply(SceneObject* object, float progress) {
  switch (kind) {
    case TweenKind::Float:
    case TweenKind::FloatTo:
      if (onFloat) onFloat(Mix(from.x, to.x, progress));
      break;
    case TweenKind::Int:
      if (onInt) onInt(RoundedMix(fromInt, toInt, progress));
      break;
    case TweenKind::Move: object->GetTransform().SetPosition(Mix(from, to, progress)); break;
    case TweenKind::LocalMove: object->GetTransform().SetLocalPosition(Mix(from, to, progress)); break;
    case TweenKind::Scale: object->GetTransform().SetLocalScale(Mix(from, to, progress)); break;
    case TweenKind::Rotate: object->GetTransform().SetRotation(RotationAt(*this, progress)); break;
    case TweenKind::LocalRotate: object->GetTransform().SetLocalRotation(RotationAt(*this, progress)); break;
    case TweenKind::Jump: object->GetTransform().SetPosition(JumpPosition(*this, progress)); break;
    case TweenKind::Shake: object->GetTransform().SetLocalPosition(from + ShakeOffset(*this, progress)); break;
    case TweenKind::Sequence: break;
  }
}

}  // namespace engine
