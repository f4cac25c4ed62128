/*
 * Checks that the vibration device of the engine fixture keeps a list of the requests it accepted,
 * each stamped with the engine time.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/input/NullVibrationDevice.h"

namespace engine::testing {
namespace {

class VibrationTest : public EngineTest {
 protected:
  NullVibrationDevice& Device() { return static_cast<NullVibrationDevice&>(engine.GetVibration()); }
};

TEST_F(VibrationTest, RecordsEachRequestWithItsTimeAndDropsNonPositiveOnes) {
  engine.GetVibration().Vibrate(40);
  // Moves the clock past 0, so the two recorded times differ.
  RunFrames(3);
  // 0 and -20 leave no record, so 150 lands at index 1.
  for (const int milliseconds : {0, -20, 150}) engine.GetVibration().Vibrate(milliseconds);

  const std::vector<VibrationRequest>& requests = Device().Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_DOUBLE_EQ(requests[0].time, 0.0);
  EXPECT_EQ(requests[0].milliseconds, 40);
  EXPECT_DOUBLE_EQ(requests[1].time, engine.GetTime().Now());
  EXPECT_GT(requests[1].time, 0.0);
  EXPECT_EQ(requests[1].milliseconds, 150);
}

}  // namespace
}  // namespace engine::testing
