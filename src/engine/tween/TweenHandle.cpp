/*
 * Forwards each call on a handle to the tween it names, looking the tween up again every time, so
 * that a default or stale handle finds null and the call falls through.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

bool TweenHandle::IsActive() const { return Find() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const Tween* tween = Find();
  return tween != nullptr && tween->started;
}

void TweenHandle::Kill(bool complete) const {
  // Kill takes a bare slot index, which may by now belong to another tween, so the generation has
  // to be checked first.
  if (IsActive()) manager_->Kill(index_, complete);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (Tween* tween = Find()) tween->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  Tween* tween = Find();
  if (tween != nullptr && !tween->started) tween->delayLeft = std::max(seconds, 0.0f);
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  Tween* tween = Find();
  if (tween != nullptr && tween->kind != TweenKind::Sequence) {
    // Any negative count becomes -1, the endless marker, and 0 becomes 1.
    tween->loops = loops < 0 ? -1 : std::max(loops, 1);
    tween->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
  if (Tween* tween = Find()) tween->id = std::move(id);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> onComplete) const {
  if (Tween* tween = Find()) tween->onComplete = std::move(onComplete);
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> onUpdate) const {
  if (Tween* tween = Find()) tween->onUpdate = std::move(onUpdate);
  return *this;
}

// A default handle has no manager to ask; otherwise the manager compares slot and generation.
Tween* TweenHandle::Find() const { return manager_ != nullptr ? manager_->Find(*this) : nullptr; }

}  // namespace engine
