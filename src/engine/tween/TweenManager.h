#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Random;
class SceneObject;

// Runs every tween and sequence of the engine.
//
// A tween is bound to a target object and dies silently (no completion) once
// the object is destroyed; it keeps running while the object is merely
// inactive. Value tweens may have no target and then live until they
// complete or are killed.
//
// Frame rules:
//  - Advance walks the tweens that existed when it began, in creation order;
//    one made during Advance (from a callback, say) first moves on the next.
//    A sequence plays its tweens when its own turn comes.
//  - A tween's start value is read from its target on its first advance
//    after its delay has run out, not when it is made.
//  - At the end of its last loop a tween jumps exactly to its end value (a
//    Yoyo with an even count ends back at the start), calls OnComplete once
//    and dies. Endless loops never end on their own; a zero duration ends on
//    the first advance, loops or not. Times within kTweenTimeSlack of a
//    boundary count as having reached it.
//  - Killing and creating from any callback is safe, the running tween
//    included: dead tweens are skipped and their slots reused only after
//    Advance is done.
//
// Shakes: vibrato is the number of direction changes over the whole shake
// (at least 1), evenly spaced in time; each new heading deviates from the
// reverse of the last by up to `randomness` degrees; strength bounds each
// axis of the offset; snapping rounds the offset to whole units. Waypoints
// are drawn from the engine's Random when the shake starts, so a looping
// shake (endless ones too) replays the same path about the same centre every
// loop. Shakes ease linearly unless told otherwise, everything else by
// kDefaultEase.
class TweenManager {
 public:
  explicit TweenManager(Random& random);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  TweenHandle Float(SceneObject* target, float from, float to, float duration, std::function<void(float)> onValue);
  // The eased value rounded to the nearest whole number; ends exactly on to.
  TweenHandle Int(SceneObject* target, int from, int to, float duration, std::function<void(int)> onValue);
  // Starts from getter() when it starts.
  TweenHandle FloatTo(SceneObject* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration);

  // World position.
  TweenHandle Move(SceneObject& object, const Vector3& to, float duration);
  TweenHandle LocalMove(SceneObject& object, const Vector3& to, float duration);
  TweenHandle Rotate(SceneObject& object, const Vector3& eulerDegrees, float duration,
                     RotateMode mode = RotateMode::Fast);
  TweenHandle LocalRotate(SceneObject& object, const Vector3& eulerDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);
  // Local scale.
  TweenHandle Scale(SceneObject& object, const Vector3& to, float duration);
  // World position in hops of height jumpPower over the eased straight line.
  TweenHandle Jump(SceneObject& object, const Vector3& to, float jumpPower, int numJumps, float duration);
  // Local position about where it was when the shake starts, back there at
  // the end.
  TweenHandle ShakePosition(SceneObject& object, float duration, const Vector3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

  // For building at once; see Sequence.
  Sequence& CreateSequence(SceneObject* target = nullptr);

  // Tweens and sequences with that id, or bound to that object, in creation
  // order.
  void KillById(std::string_view id, bool complete = false);
  void KillTweensOf(const SceneObject& target, bool complete = false);
  // Kills everything without completing.
  void Clear();

  // Live tweens and sequences, those inside sequences included.
  std::size_t ActiveCount() const { return liveCount_; }
  // Does nothing when called from inside one of its own callbacks, or for a
  // frame that is not a number.
  void Advance(float deltaTime);

 private:
  friend class TweenHandle;
  friend class Sequence;

  static constexpr std::uint32_t kBlockBits = 8;
  static constexpr std::uint32_t kBlockSize = 1u << kBlockBits;

  Tween& At(std::uint32_t index) { return blocks_[index >> kBlockBits][index & (kBlockSize - 1)]; }
  Tween* Find(TweenHandle handle);
  TweenHandle HandleOf(std::uint32_t index) { return {this, index, At(index).generation}; }

  std::uint32_t Create(TweenKind kind, SceneObject* target, float duration);
  TweenHandle MakeTransformTween(TweenKind kind, SceneObject& object, const Vector3& to, float duration);
  TweenHandle MakeRotation(TweenKind kind, SceneObject& object, const Vector3& eulerDegrees, float duration,
                           RotateMode mode);

  void Step(std::uint32_t index, float dt);
  void Begin(Tween& tween, SceneObject* object);
  void StepSequence(std::uint32_t index, float dt);
  // Plays a sequence's steps over (before, now]; a tween whose window is over
  // is completed.
  void PlaySteps(std::uint32_t index, float before, float now);
  void Complete(std::uint32_t index);
  void Discard(std::uint32_t index);
  void Kill(std::uint32_t index, bool complete);
  void MarkDead(Tween& tween);
  // Null when the target has gone (or there is none).
  static SceneObject* TargetOf(const Tween& tween);
  template <class Matches>
  void KillMatching(Matches matches, bool complete);
  // Length the sequence gives it, or negative when it cannot be taken.
  float AdoptIntoSequence(TweenHandle tween);
  void ReleaseDead();

  Random& random_;
  std::vector<std::unique_ptr<Tween[]>> blocks_;  // blocks never move, so a running callback stays put
  std::uint32_t slotCount_ = 0;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> order_;  // slots in creation order
  std::size_t liveCount_ = 0;
  std::size_t deadCount_ = 0;  // dead but still holding a slot
  bool busy_ = false;          // advancing or killing: no slot may be recycled
};

}  // namespace engine
