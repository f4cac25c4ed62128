/*
 * Checks that an object shrinks to nothing over one duration and is hidden after another, with the
 * two equal, the life longer, and the life shorter. Each test loads a single object of scale 2, so
 * its scale at any moment is twice the share of the shrink that remains.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Transform.h"
#include "game/GameStage.h"
#include "presentation/ShrinkAndVanish.h"

namespace game::testing {
namespace {

class ShrinkAndVanishTest : public GameStageTest {
 protected:
  void Start(float shrinkDuration, float lifeTime) {
    Load(GameStage(R"([{"name": "Bit", "scale": [2, 2, 2], "components": [{"type": "ShrinkAndVanish",
        "shrinkDuration": )" + std::to_string(shrinkDuration) + R"(, "lifeTime": )" + std::to_string(lifeTime) +
                   "}]}]"));
  }
  // The stage scales all axes alike, so one axis is enough to read.
  float Scale() { return Find("Bit").GetTransform().LocalScale().x; }
  bool Shown() { return Find("Bit").ActiveSelf(); }
};

TEST_F(ShrinkAndVanishTest, ShrinksThenHidesAndStartsAfreshWhenShownAgain) {
  Start(0.4f, 0.4f);
  RunFrames(6);  // 0.2 s: half way
  EXPECT_NEAR(Scale(), 1.0f, 1e-4);
  RunSeconds(0.2);
  EXPECT_FALSE(Shown());
  Find("Bit").SetActive(true);
  // No frame runs between showing and this check, so activation itself must restore the full
  // scale.
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  RunSeconds(0.5);
  EXPECT_FALSE(Shown());
}

TEST_F(ShrinkAndVanishTest, ALifeLongerThanTheShrinkStaysAtItsSmallestUntilItEnds) {
  Start(0.2f, 1.0f);
  RunSeconds(0.5);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Scale(), 0.0f);
  // Brings the total to 1.01 s, just past the life of 1 s.
  RunSeconds(0.51);
  EXPECT_FALSE(Shown());
}

TEST_F(ShrinkAndVanishTest, ALifeShorterThanTheShrinkHidesPartWay) {
  Start(1.0f, 0.3f);
  RunSeconds(0.31);
  EXPECT_FALSE(Shown());
  // Hidden at 0.3 of the shrink, the scale is near 1.4. One frame changes it by about 0.07, so the
  // tolerance allows for the frame on which hiding happens.
  EXPECT_NEAR(Scale(), 2.0f * (1 - 0.3f), 0.1f);
}

}  // namespace
}  // namespace game::testing
