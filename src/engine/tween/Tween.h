#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Random;
class SceneObject;

enum class TweenKind : std::uint8_t {
  Float,
  Int,
  FloatTo,
  Move,
  LocalMove,
  Rotate,
  LocalRotate,
  Scale,
  Jump,
  Shake,
  Sequence,
};

enum class RotateMode : std::uint8_t {
  Fast,           // shortest turn to the target rotation
  FastBeyond360,  // the Euler angles themselves, so 360 is a full turn
};

// Frame times add up with rounding; anything this close to a boundary has
// reached it.
inline constexpr float kTweenTimeSlack = 1e-5f;

// One tween or sequence in the manager's pool. The manager owns the life
// cycle; this knows how time maps to values for each kind.
struct Tween {
  // Starting values are read from the target (and the shake's waypoints
  // drawn) here; object is null for value tweens.
  void Start(SceneObject* object, Random& random);
  // Eats the delay; false while some is left, else dt keeps what remains.
  bool ConsumeDelay(float& dt);
  // True once the last loop is over; endless tweens never are.
  bool AdvanceClock(float dt);
  // Eased progress of the current loop, Yoyo direction applied.
  float Progress() const;
  // Where the last loop ends: 1, or 0 when it runs backwards.
  float FinalProgress() const;
  void Apply(SceneObject* object, float progress);
  // Delay and every loop; one loop if endless.
  float TotalLength() const;

  // What every advance reads comes first, so a frame touches few cache
  // lines per tween; the rest is for particular kinds or rare events.
  std::uint32_t generation = 1;
  bool alive = false;
  bool started = false;
  bool inSequence = false;
  TweenKind kind = TweenKind::Float;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  Handle target;  // null: bound to nothing
  float duration = 0.0f;
  float delayLeft = 0.0f;
  float elapsed = 0.0f;  // within the current loop
  int loops = 1;         // -1: endless
  std::int64_t loopsDone = 0;
  // Start and end: positions, scales, Euler angles, or x for a float.
  Vector3 from;
  Vector3 to;
  std::function<void()> onUpdate;
  std::function<void(float)> onFloat;

  std::function<void(int)> onInt;
  int fromInt = 0;
  int toInt = 0;
  Quaternion fromRotation;
  Quaternion toRotation;
  float jumpPower = 0.0f;
  int jumps = 1;
  // Shake: strength per axis, direction changes, spread in degrees.
  Vector3 strength;
  int vibrato = 0;
  float randomness = 0.0f;
  bool snapping = false;
  bool fadeOut = false;
  std::vector<Vector3> waypoints;  // offsets, from zero back to zero
  std::function<float()> getter;
  std::function<void()> onComplete;
  std::string id;
  engine::Sequence sequence;  // Sequence kind only
};

}  // namespace engine
