#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenManager;

// One entry of a sequence's timeline: a tween that starts at `at` and takes
// `length` seconds (its delay and loops included), or a call made at `at`.
struct SequenceStep {
  float at = 0.0f;
  float length = 0.0f;
  TweenHandle tween;
  std::function<void()> callback;
  bool called = false;
};

// A timeline of tweens and calls, built right after TweenManager::CreateSequence
// and frozen once it starts playing (later additions are ignored). The
// reference from CreateSequence is for building; keep GetHandle() across
// frames instead.
//
// A tween added here stops running on its own: the sequence plays it in its
// window. Its length (delay and loops included) is taken when it is added,
// so settle those first; an endless tween counts as one loop. Tweens that
// already started, died or belong to another sequence are not taken. When the sequence is
// killed without completing, or its target goes, its tweens go with it.
class Sequence {
 public:
  // After everything added so far.
  Sequence& Append(TweenHandle tween);
  // Alongside the last appended tween (or call).
  Sequence& Join(TweenHandle tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);

  Sequence& SetDelay(float seconds);
  Sequence& SetId(std::string id);
  Sequence& OnComplete(std::function<void()> onComplete);

  TweenHandle GetHandle() const { return self_; }
  float Length() const { return cursor_; }

 private:
  friend class TweenManager;

  void Add(TweenHandle tween, float at);

  TweenManager* manager_ = nullptr;
  TweenHandle self_;
  std::vector<SequenceStep> steps_;
  float cursor_ = 0.0f;
  float lastStart_ = 0.0f;
  bool frozen_ = false;
};

}  // namespace engine
