#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"

namespace engine {

class TweenManager;
struct Tween;

enum class LoopType : std::uint8_t {
  Restart,  // every loop runs from the start value again
  Yoyo,     // every second loop runs backwards
};

// Names a tween or a sequence across frames and sets it up. Safe to keep and
// use after the tween has gone: it then reads as inactive and every call
// does nothing. The manager that made it must outlive it.
//
// Settings return the handle, so they chain:
//   TweenHandle h = tweens.Move(crate, dock, 0.8f).SetEase(Ease::OutBack).SetDelay(0.2f);
class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsActive() const;
  // Active and past its delay.
  bool IsPlaying() const;
  // Without completing, the value stays where it is and nothing is called;
  // completing jumps to the end value and calls OnComplete.
  void Kill(bool complete = false) const;

  TweenHandle SetEase(Ease ease) const;
  // Only before the tween has started.
  TweenHandle SetDelay(float seconds) const;
  // loops: how many times it plays, -1 for ever. Ignored by sequences.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  TweenHandle SetId(std::string id) const;
  TweenHandle OnComplete(std::function<void()> onComplete) const;
  // After every step that changed the value.
  TweenHandle OnUpdate(std::function<void()> onUpdate) const;

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class TweenManager;

  TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}
  Tween* Find() const;

  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0: no tween at all
};

// For a routine: `co_await WhenDone(handle);` resumes once the tween has
// completed or been killed.
inline WaitAwaiter WhenDone(TweenHandle tween) {
  return Until([tween] { return !tween.IsActive(); });
}

}  // namespace engine
