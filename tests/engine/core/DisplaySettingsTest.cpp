/*
 * Checks the default display settings, and that a listener is handed the full, updated settings
 * for each setter call that changes a value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DisplaySettings.h"

namespace engine {
namespace {

TEST(DisplayTest, DefaultsLeaveThePlatformInCharge) {
  const Display display;
  EXPECT_EQ(display.Settings().targetFrameRate, -1);
  EXPECT_EQ(display.Settings().vSyncCount, 1);
  EXPECT_FALSE(display.Settings().screenNeverSleeps);
  EXPECT_FALSE(display.Settings().runInBackground);
}

TEST(DisplayTest, ListenerHearsEachRealChangeWithTheNewSettings) {
  Display display;
  std::vector<DisplaySettings> heard;
  // Stores a copy of each call's settings, so heard[2] still shows the state before running in the
  // background was switched on.
  display.SetOnChanged([&](const DisplaySettings& settings) { heard.push_back(settings); });

  display.SetTargetFrameRate(30);
  display.SetTargetFrameRate(30);  // unchanged: no call
  display.SetVSyncCount(0);
  display.SetScreenNeverSleeps(true);
  display.SetRunInBackground(true);

  // Five calls, of which the repeated frame rate is not reported.
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0].targetFrameRate, 30);
  EXPECT_EQ(heard[1].vSyncCount, 0);
  EXPECT_TRUE(heard[2].screenNeverSleeps);
  EXPECT_FALSE(heard[2].runInBackground);
  EXPECT_TRUE(heard[3].runInBackground);
  EXPECT_EQ(display.Settings().targetFrameRate, 30);
}

}  // namespace
}  // namespace engine
