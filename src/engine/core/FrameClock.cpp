/*
 * Measures each real-time frame by first sleeping until it is due and then reading the clock, both
 * steps working from the time of the previous frame.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace engine {

FrameTimeSource FrameTimeSource::Steady() {
  return {
      [] { return std::chrono::steady_clock::now(); },
      [](TimePoint when) { std::this_thread::sleep_until(when); },
  };
}

RealFrameClock::RealFrameClock(const DisplaySettings& display, float maxDeltaTime)
    : RealFrameClock(display, FrameTimeSource::Steady(), maxDeltaTime) {}

RealFrameClock::RealFrameClock(const DisplaySettings& display, FrameTimeSource time, float maxDeltaTime)
    : display_(display), time_(std::move(time)), maxDeltaTime_(maxDeltaTime), previousFrame_(time_.now()) {}

float RealFrameClock::NextDeltaTime() {
  WaitUntilFrameIsDue();
  const auto now = time_.now();
  const float elapsed = std::chrono::duration<float>(now - previousFrame_).count();
  // The uncapped time is stored, so what the cap cuts off is dropped: a 0.5 s stall under a 0.1 s
  // cap yields 0.1, and the next frame starts afresh.
  previousFrame_ = now;
  // Capped so a stall (debugger, app in background) doesn't teleport things.
  return std::clamp(elapsed, 0.0f, maxDeltaTime_);
}

void RealFrameClock::WaitUntilFrameIsDue() {
  // Read on each frame, so a changed rate applies from the next wait; zero or less means no wait.
  const int framesPerSecond = display_.targetFrameRate;
  if (framesPerSecond <= 0) {
    return;
  }
  const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / framesPerSecond));
  const auto due = previousFrame_ + interval;
  if (time_.now() < due) {
    time_.sleepUntil(due);
  }
}

}  // namespace engine
