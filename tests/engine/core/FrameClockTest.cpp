#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/core/FrameClock.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using TimePoint = FrameTimeSource::TimePoint;

TEST(FixedFrameClockTest, AlwaysGivesItsDelta) {
  FixedFrameClock clock(0.02f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(clock.NextDeltaTime(), 0.02f);
  }
}

// A clock that only moves when the test (or a requested sleep) moves it.
struct FakeTime {
  TimePoint now{};
  std::vector<TimePoint> sleeps;

  FrameTimeSource Source() {
    return {[this] { return now; },
            [this](TimePoint until) {
              sleeps.push_back(until);
              now = until;
            }};
  }
};

TEST(RealFrameClockTest, MeasuresTimeSinceThePreviousFrameCappedAtTheMaximum) {
  struct Case {
    std::chrono::microseconds elapsed;
    float expected;
  };
  const Case cases[] = {
      {16'000us, 0.016f},  // an ordinary frame
      {100'000us, 0.1f},   // exactly the cap
      {5s, 0.1f},          // a stall is cut down to the cap
      {0us, 0.0f},
  };
  FakeTime time;
  DisplaySettings display;
  RealFrameClock clock(display, time.Source());
  for (const Case& c : cases) {
    time.now += c.elapsed;
    EXPECT_FLOAT_EQ(clock.NextDeltaTime(), c.expected) << c.elapsed.count() << "us";
  }
  EXPECT_TRUE(time.sleeps.empty());
}

TEST(RealFrameClockTest, CapCanBeChanged) {
  FakeTime time;
  DisplaySettings display;
  RealFrameClock clock(display, time.Source(), 0.25f);
  time.now += 1s;
  EXPECT_FLOAT_EQ(clock.NextDeltaTime(), 0.25f);
  clock.SetMaxDeltaTime(0.05f);
  time.now += 1s;
  EXPECT_FLOAT_EQ(clock.NextDeltaTime(), 0.05f);
}

TEST(RealFrameClockTest, ClockGoingBackwardsGivesZeroNotNegative) {
  FakeTime time;
  time.now += 1s;
  DisplaySettings display;
  RealFrameClock clock(display, time.Source());
  time.now -= 10ms;
  EXPECT_EQ(clock.NextDeltaTime(), 0.0f);
}

TEST(RealFrameClockTest, TargetFrameRateSleepsUntilTheFrameIsDue) {
  FakeTime time;
  DisplaySettings display;
  display.targetFrameRate = 50;
  RealFrameClock clock(display, time.Source());
  const TimePoint start = time.now;

  time.now += 5ms;  // a quick frame waits for the rest of its 20 ms
  EXPECT_FLOAT_EQ(clock.NextDeltaTime(), 0.02f);
  ASSERT_EQ(time.sleeps.size(), 1u);
  EXPECT_EQ(time.sleeps[0], start + 20ms);

  time.now += 30ms;  // a slow frame does not wait
  EXPECT_FLOAT_EQ(clock.NextDeltaTime(), 0.03f);
  EXPECT_EQ(time.sleeps.size(), 1u);
}

TEST(RealFrameClockTest, FollowsTargetFrameRateChangesBetweenFrames) {
  FakeTime time;
  DisplaySettings display;
  display.targetFrameRate = 10;
  RealFrameClock clock(display, time.Source());
  EXPECT_FLOAT_EQ(clock.NextDeltaTime(), 0.1f);

  display.targetFrameRate = -1;  // back to the platform's pace: no waiting
  time.now += 1ms;
  EXPECT_FLOAT_EQ(clock.NextDeltaTime(), 0.001f);
  EXPECT_EQ(time.sleeps.size(), 1u);
}

}  // namespace
}  // namespace engine
