/*
 * Keeps all tweens in a pool of reusable slots and drives them frame by frame. The factory methods
 * fill a slot and hand back a handle; Advance then passes the frame time to Step for each live
 * tween outside a sequence, while a sequence hands time on to its own tweens through PlaySteps.
 * Complete and Discard only mark a tween dead. ReleaseDead recycles the slots once Advance has
 * finished its walk, because callbacks may still be running from those records until then; busy_
 * keeps a nested Advance from doing so early.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Only a reference is kept, so random must outlive the manager.
TweenManager::TweenManager(Random& random) : random_(random) {}

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Float(SceneObject* target, float from, float to, float duration,
                                std::function<void(float)> onValue) {
  const std::uint32_t index = Create(TweenKind::Float, target, duration);
  Tween& tween = At(index);
  tween.from.x = from;
  tween.to.x = to;
  tween.onFloat = std::move(onValue);
  return HandleOf(index);
}

TweenHandle TweenManager::Int(SceneObject* target, int from, int to, float duration, std::function<void(int)> onValue) {
  const std::uint32_t index = Create(TweenKind::Int, target, duration);
  Tween& tween = At(index);
  tween.fromInt = from;
  tween.toInt = to;
  tween.onInt = std::move(onValue);
  return HandleOf(index);
}

// No start value is set here: Tween::Start asks the getter once the delay has run out.
TweenHandle TweenManager::FloatTo(SceneObject* target, std::function<float()> getter, std::function<void(float)> setter,
                                  float to, float duration) {
  const std::uint32_t index = Create(TweenKind::FloatTo, target, duration);
  Tween& tween = At(index);
  tween.getter = std::move(getter);
  tween.onFloat = std::move(setter);
  tween.to.x = to;
  return HandleOf(index);
}

TweenHandle TweenManager::Move(SceneObject& object, const Vector3& to, float duration) {
  return MakeTransformTween(TweenKind::Move, object, to, duration);
}

TweenHandle TweenManager::LocalMove(SceneObject& object, const Vector3& to, float duration) {
  return MakeTransformTween(TweenKind::LocalMove, object, to, duration);
}

TweenHandle TweenManager::Scale(SceneObject& object, const Vector3& to, float duration) {
  return MakeTransformTween(TweenKind::Scale, object, to, duration);
}

TweenHandle TweenManager::Rotate(SceneObject& object, const Vector3& eulerDegrees, float duration, RotateMode mode) {
  return MakeRotation(TweenKind::Rotate, object, eulerDegrees, duration, mode);
}

TweenHandle TweenManager::LocalRotate(SceneObject& object, const Vector3& eulerDegrees, float duration,
                                      RotateMode mode) {
  return MakeRotation(TweenKind::LocalRotate, object, eulerDegrees, duration, mode);
}

TweenHandle TweenManager::Jump(SceneObject& object, const Vector3& to, float jumpPower, int numJumps, float duration) {
  const TweenHandle handle = MakeTransformTween(TweenKind::Jump, object, to, duration);
  Tween& tween = At(handle.index_);
  tween.jumpPower = jumpPower;
  // Zero hops would flatten the arc into a straight line, so at least one is kept.
  tween.jumps = std::max(numJumps, 1);
  return handle;
}

TweenHandle TweenManager::ShakePosition(SceneObject& object, float duration, const Vector3& strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
  const std::uint32_t index = Create(TweenKind::Shake, &object, duration);
  Tween& tween = At(index);
  tween.strength = strength;
  tween.vibrato = vibrato;
  tween.randomness = Clamp(randomness, 0.0f, 180.0f);
  tween.snapping = snapping;
  tween.fadeOut = fadeOut;
  return HandleOf(index);
}

Sequence& TweenManager::CreateSequence(SceneObject* target) {
  const std::uint32_t index = Create(TweenKind::Sequence, target, 0.0f);
  // The sequence lives inside its pool slot, so the returned reference is good only until that
  // slot is recycled. Its duration stays 0, as the length comes from the steps.
  Sequence& sequence = At(index).sequence;
  sequence.manager_ = this;
  sequence.self_ = HandleOf(index);
  return sequence;
}

TweenHandle TweenManager::MakeTransformTween(TweenKind kind, SceneObject& object, const Vector3& to, float duration) {
  const std::uint32_t index = Create(kind, &object, duration);
  At(index).to = to;
  return HandleOf(index);
}

TweenHandle TweenManager::MakeRotation(TweenKind kind, SceneObject& object, const Vector3& eulerDegrees, float duration,
                                       RotateMode mode) {
  const TweenHandle handle = MakeTransformTween(kind, object, eulerDegrees, duration);
  Tween& tween = At(handle.index_);
  // The target is kept both as a quaternion and, in to, as raw Euler angles; RotationAt picks one
  // by mode, since a quaternion cannot tell 360 degrees from 0.
  tween.toRotation = Quaternion::Euler(eulerDegrees);
  tween.rotateMode = mode;
  return handle;
}

std::uint32_t TweenManager::Create(TweenKind kind, SceneObject* target, float duration) {
  std::uint32_t index = 0;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    // A multiple of kBlockSize means every block is full. Slot 256 opens the second block: 256 >>
    // 8 is 1 and 256 & 255 is 0.
    if (slotCount_ % kBlockSize == 0) blocks_.push_back(std::make_unique<Tween[]>(kBlockSize));
    index = slotCount_++;
  }
  Tween& tween = At(index);
  tween.alive = true;
  tween.kind = kind;
  tween.target = target != nullptr ? target->GetHandle() : Handle{};
  tween.duration = std::max(duration, 0.0f);
  tween.ease = kind == TweenKind::Shake ? Ease::Linear : kDefaultEase;
  order_.push_back(index);
  ++liveCount_;
  return index;
}

Tween* TweenManager::Find(TweenHandle handle) {
  if (handle.manager_ != this || handle.index_ >= slotCount_) return nullptr;
  Tween& tween = At(handle.index_);
  // Both tests are needed: a dead tween keeps its generation until ReleaseDead, and a reused slot
  // is alive under a newer one.
  return tween.alive && tween.generation == handle.generation_ ? &tween : nullptr;
}

SceneObject* TweenManager::TargetOf(const Tween& tween) {
  if (tween.target.IsNull()) return nullptr;
  // An object marked for destruction is gone for its tweens already: their
  // callbacks would reach into components that get no more steps.
  auto* object = static_cast<SceneObject*>(HandleTable::Resolve(tween.target));
  return object != nullptr && !object->IsPendingDestroy() ? object : nullptr;
}

void TweenManager::Advance(float deltaTime) {
  // Not a number, a frame would turn every clock it touches into one.
  if (busy_ || std::isnan(deltaTime)) return;
  busy_ = true;
  // Only the tweens that exist now; order_ may grow from callbacks.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = order_[i];
    const Tween& tween = At(index);
    // Tweens inside a sequence get their time from PlaySteps; stepping them here too would run
    // them twice.
    if (tween.alive && !tween.inSequence) Step(index, deltaTime);
  }
  busy_ = false;
  ReleaseDead();
}

void TweenManager::Step(std::uint32_t index, float dt) {
  Tween& tween = At(index);
  SceneObject* object = TargetOf(tween);
  // TargetOf returns null for an unbound tween as well, so the handle itself tells "never had a
  // target" from "target gone".
  if (!tween.target.IsNull() && object == nullptr) {
    Discard(index);
    return;
  }
  if (!tween.ConsumeDelay(dt)) return;
  if (!tween.started) {
    Begin(tween, object);
    // Start may call a FloatTo getter, and that callback can kill this very tween.
    if (!tween.alive) return;
  }
  if (tween.kind == TweenKind::Sequence) {
    StepSequence(index, dt);
    return;
  }
  if (tween.AdvanceClock(dt)) {
    Complete(index);
    return;
  }
  tween.Apply(object, tween.Progress());
  if (tween.alive && tween.onUpdate) tween.onUpdate();
}

void TweenManager::Begin(Tween& tween, SceneObject* object) {
  tween.Start(object, random_);
  // PlaySteps holds a reference to the step list while callbacks run, so the list is frozen from
  // the start.
  tween.sequence.frozen_ = true;
}

void TweenManager::StepSequence(std::uint32_t index, float dt) {
  Tween& tween = At(index);
  const float before = tween.elapsed;
  const float now = before + dt;
  if (now >= tween.sequence.Length() - kTweenTimeSlack) {
    Complete(index);
    return;
  }
  // Stored before the steps play: a callback may complete this sequence, and Complete carries on
  // from elapsed.
  tween.elapsed = now;
  PlaySteps(index, before, now);
  if (tween.alive && tween.onUpdate) tween.onUpdate();
}

void TweenManager::PlaySteps(std::uint32_t index, float before, float now) {
  // Frozen steps in a block that never moves: the reference survives
  // whatever the callbacks do.
  std::vector<SequenceStep>& steps = At(index).sequence.steps_;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SequenceStep& step = steps[i];
    // Skipping instead of stopping means nothing here depends on the steps being sorted by time.
    if (step.at > now + kTweenTimeSlack) continue;
    if (step.callback) {
      if (!step.called) {
        // Set before the call, so a callback that completes its own sequence is not called a
        // second time.
        step.called = true;
        step.callback();
      }
    } else if (Find(step.tween) != nullptr) {
      if (now >= step.at + step.length - kTweenTimeSlack) {
        Complete(step.tween.index_);
      } else {
        // Only the time inside the step's window counts: with at 1.0, before 0.8 and now 1.1 the
        // tween gets 0.1, not the whole 0.3.
        Step(step.tween.index_, now - std::max(before, step.at));
      }
    }
    // A callback may have killed the sequence, and its remaining steps must then stay unplayed.
    if (!At(index).alive) return;
  }
}

void TweenManager::Complete(std::uint32_t index) {
  Tween& tween = At(index);
  SceneObject* object = TargetOf(tween);
  if (!tween.target.IsNull() && object == nullptr) {
    Discard(index);
    return;
  }
  // A tween completed during its delay has no start value yet, and one that ends on a backward
  // loop needs it.
  if (!tween.started) Begin(tween, object);
  if (!tween.alive) return;
  if (tween.kind == TweenKind::Sequence) {
    PlaySteps(index, tween.elapsed, tween.sequence.Length());
    tween.elapsed = tween.sequence.Length();
  } else {
    tween.Apply(object, tween.FinalProgress());
  }
  if (tween.alive && tween.onUpdate) tween.onUpdate();
  if (!tween.alive) return;
  // Marked dead before onComplete runs, so the handle already reads as inactive there and killing
  // it again cannot complete it twice. The record itself stays intact until ReleaseDead.
  MarkDead(tween);
  if (tween.onComplete) tween.onComplete();
}

void TweenManager::Discard(std::uint32_t index) {
  Tween& tween = At(index);
  // Without this check a second discard would upset the live and dead counts.
  if (!tween.alive) return;
  MarkDead(tween);
  // A sequence takes its unfinished tweens with it, nested sequences included, and none of their
  // callbacks run.
  for (const SequenceStep& step : tween.sequence.steps_) {
    if (Find(step.tween) != nullptr) Discard(step.tween.index_);
  }
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
  // An Advance from inside an OnComplete must not recycle slots whose
  // callbacks are still running.
  const bool wasBusy = std::exchange(busy_, true);
  if (complete) {
    Complete(index);
  } else {
    Discard(index);
  }
  // Restores the earlier value instead of clearing it, as a kill from a callback inside Advance
  // must leave busy_ set.
  busy_ = wasBusy;
}

void TweenManager::MarkDead(Tween& tween) {
  // Callers make sure the tween is alive; a second call would count it twice.
  tween.alive = false;
  --liveCount_;
  ++deadCount_;
}

template <class Matches>
void TweenManager::KillMatching(Matches matches, bool complete) {
  // Tweens created by completion callbacks land beyond count and are spared. The list cannot
  // shrink meanwhile, because busy_ is set whenever those callbacks run.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = order_[i];
    const Tween& tween = At(index);
    if (tween.alive && matches(tween)) Kill(index, complete);
  }
}

void TweenManager::KillById(std::string_view id, bool complete) {
  KillMatching([id](const Tween& tween) { return tween.id == id; }, complete);
}

void TweenManager::KillTweensOf(const SceneObject& target, bool complete) {
  // Taken before the first kill, so the comparison no longer touches the object if a completion
  // callback destroys it.
  const Handle handle = target.GetHandle();
  KillMatching([handle](const Tween& tween) { return tween.target == handle; }, complete);
}

void TweenManager::Clear() {
  KillMatching([](const Tween&) { return true; }, false);
}

float TweenManager::AdoptIntoSequence(TweenHandle tween) {
  Tween* adopted = Find(tween);
  // A tween can join one sequence only, and only before it has started. The negative result marks
  // a refusal, since 0 is a valid length.
  if (adopted == nullptr || adopted->started || adopted->inSequence) return -1.0f;
  adopted->inSequence = true;
  return adopted->TotalLength();
}

void TweenManager::ReleaseDead() {
  if (deadCount_ == 0) return;
  std::size_t kept = 0;
  for (const std::uint32_t index : order_) {
    Tween& tween = At(index);
    if (tween.alive) {
      // Compacts in place: kept never passes the read position, and the survivors keep their
      // creation order. Slots 5, 7, 9 with 7 dead become 5, 9.
      order_[kept++] = index;
      continue;
    }
    // Dropping the record now frees what its callbacks hold; the new
    // generation turns every old handle stale. The step list keeps its
    // storage for the slot's next sequence.
    const std::uint32_t generation = tween.generation + 1;
    // Moved out first, because resetting the record would free the list's storage.
    std::vector<SequenceStep> steps = std::move(tween.sequence.steps_);
    steps.clear();
    tween = Tween{};
    // Generation 0 means no tween at all, so a counter that wraps goes on from 1.
    tween.generation = generation != 0 ? generation : 1;
    tween.sequence.steps_ = std::move(steps);
    freeSlots_.push_back(index);
  }
  order_.resize(kept);
  deadCount_ = 0;
}

}  // namespace engine
