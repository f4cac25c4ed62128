#pragma once

#include <chrono>
#include <functional>

#include "engine/core/DisplaySettings.h"

namespace engine {

// Chooses the delta time of each frame; the frame loop asks once per frame.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual float NextDeltaTime() = 0;
};

// Headless runs and tests: every frame lasts exactly the same time.
class FixedFrameClock final : public FrameClock {
 public:
  explicit FixedFrameClock(float deltaTime) : deltaTime_(deltaTime) {}
  float NextDeltaTime() override { return deltaTime_; }

 private:
  float deltaTime_;
};

// Where a RealFrameClock reads and waits for time; tests swap in a fake.
struct FrameTimeSource {
  using TimePoint = std::chrono::steady_clock::time_point;
  std::function<TimePoint()> now;
  std::function<void(TimePoint)> sleepUntil;

  static FrameTimeSource Steady();
};

// Measures wall time between frames and paces to the display's target rate.
class RealFrameClock final : public FrameClock {
 public:
  static constexpr float kDefaultMaxDeltaTime = 0.1f;

  explicit RealFrameClock(const DisplaySettings& display, float maxDeltaTime = kDefaultMaxDeltaTime);
  RealFrameClock(const DisplaySettings& display, FrameTimeSource time, float maxDeltaTime = kDefaultMaxDeltaTime);

  // The first frame measures from construction.
  float NextDeltaTime() override;

  float MaxDeltaTime() const { return maxDeltaTime_; }
  void SetMaxDeltaTime(float seconds) { maxDeltaTime_ = seconds; }

 private:
  void WaitUntilFrameIsDue();

  const DisplaySettings& display_;
  FrameTimeSource time_;
  float maxDeltaTime_;
  FrameTimeSource::TimePoint previousFrame_;
};

}  // namespace engine
