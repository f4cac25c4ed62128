/*
 * Forwards tween calls to a TweenManager with one object filled in as the target, so a caller
 * can't name the wrong one. It holds two references and no tween state of its own: the handles and
 * sequences it returns come from the manager and don't depend on this wrapper staying around. The
 * manager and the object must both outlive it.
 */
#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The tween calls of one object, all bound to it: they die with it, and
// KillAll stops just them. A component reaches its own through Tweens().
class ObjectTweens {
 public:
  ObjectTweens(TweenManager& tweens, SceneObject& object) : tweens_(tweens), object_(object) {}

  // The manager takes the target of value tweens as a pointer; from here it is never null, since
  // it comes from a reference.
  TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return tweens_.Float(&object_, from, to, duration, std::move(onValue));
  }
  TweenHandle Int(int from, int to, float duration, std::function<void(int)> onValue) {
    return tweens_.Int(&object_, from, to, duration, std::move(onValue));
  }
  TweenHandle FloatTo(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return tweens_.FloatTo(&object_, std::move(getter), std::move(setter), to, duration);
  }
  TweenHandle Move(const Vector3& to, float duration) { return tweens_.Move(object_, to, duration); }
  TweenHandle LocalMove(const Vector3& to, float duration) { return tweens_.LocalMove(object_, to, duration); }
  TweenHandle Rotate(const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast) {
    return tweens_.Rotate(object_, eulerDegrees, duration, mode);
  }
  TweenHandle LocalRotate(const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast) {
    return tweens_.LocalRotate(object_, eulerDegrees, duration, mode);
  }
  TweenHandle Scale(const Vector3& to, float duration) { return tweens_.Scale(object_, to, duration); }
  TweenHandle Jump(const Vector3& to, float jumpPower, int numJumps, float duration) {
    return tweens_.Jump(object_, to, jumpPower, numJumps, duration);
  }
  // Defaults fill from the right, so turning fadeOut off means spelling out vibrato, randomness
  // and snapping too. A lone false in third place would convert silently to a vibrato of 0.
  TweenHandle ShakePosition(float duration, const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
                            bool snapping = false, bool fadeOut = true) {
    return tweens_.ShakePosition(object_, duration, strength, vibrato, randomness, snapping, fadeOut);
  }
  Sequence& CreateSequence() { return tweens_.CreateSequence(&object_); }
  // Goes by the object rather than by this wrapper, so tweens started through another ObjectTweens
  // for the same object are covered too.
  void KillAll(bool complete = false) { tweens_.KillTweensOf(object_, complete); }

 private:
  TweenManager& tweens_;
  SceneObject& object_;
};

}  // namespace engine
