/*
 * Lays tweens, gaps and calls on a timeline using two marks: the end so far, where Append places
 * things, and the last start, where Join does.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence& Sequence::Append(TweenHandle tween) {
  Add(tween, cursor_);
  return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
  Add(tween, lastStart_);
  return *this;
}

void Sequence::Add(TweenHandle tween, float at) {
  if (frozen_ || tween == self_) return;
  // A negative length means the manager refused the tween; the timeline is left untouched.
  const float length = manager_->AdoptIntoSequence(tween);
  if (length < 0.0f) return;
  steps_.push_back(SequenceStep{at, length, tween, {}, false});
  lastStart_ = at;
  // After a 2 second Append, joining 0.5 seconds keeps the end at 2, while joining 3 moves it to
  // 3.
  cursor_ = std::max(cursor_, at + length);
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The last start stays put, so a Join after a gap still starts before it.
  if (!frozen_) cursor_ += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (frozen_) return *this;
  steps_.push_back(SequenceStep{cursor_, 0.0f, {}, std::move(callback), false});
  lastStart_ = cursor_;
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  self_.SetDelay(seconds);
  return *this;
}

Sequence& Sequence::SetId(std::string id) {
  self_.SetId(std::move(id));
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> onComplete) {
  self_.OnComplete(std::move(onComplete));
  return *this;
}

}  // namespace engine
