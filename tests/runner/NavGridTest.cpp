/*
 * Builds a walking grid over a small yard twice, with the lock in the wall's gap and without it,
 * and checks which points are open and whether a path joins the two sides.
 */
#include <gtest/gtest.h>

#include "game/GameStage.h"
#include "runner/autoplay/NavGrid.h"

namespace game::testing {
namespace {

// Ground from x = -10 to 10, z = -5 to 5, split at x = 0 by a wall whose gap
// a lock closes; a zone's trigger and a piece lying about stand in the way
// too, and block nothing.
const std::string kYard = GameStage(R"([
  {"name": "Ground", "position": [0, -0.5, 0], "scale": [20, 1, 10], "components": [{"type": "BoxCollider"}]},
  {"name": "Wall South", "position": [0, 1, -3], "scale": [0.5, 2, 4], "components": [{"type": "BoxCollider"}]},
  {"name": "Wall North", "position": [0, 1, 3], "scale": [0.5, 2, 4], "components": [{"type": "BoxCollider"}]},
  {"name": "Lock", "position": [0, 1, 0], "scale": [0.5, 2, 2], "components": [{"type": "BoxCollider"}]},
  {"name": "Zone", "position": [-4, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}]},
  {"name": "Piece", "layer": 8, "position": [4, 0.2, 0], "components": [{"type": "BoxCollider", "size": [1, 0.4, 1]}]}
])");

class NavGridTest : public GameStageTest {
 protected:
  // Each call reads the scene as it stands, so a grid made before the lock went still shows the
  // way closed.
  runner::NavGrid Grid() {
    runner::NavGrid grid;
    runner::NavGrid::Walker walker;
    // Every layer but 8, the one Piece is on.
    walker.collisionMask = ~(1u << 8);
    grid.Build(engine_.GetScene(), walker);
    return grid;
  }
};

TEST_F(NavGridTest, WallsAndLocksPartTheGroundAndAWayOpensWhenTheLockGoes) {
  Load(kYard);
  RunFrames(1);
  const engine::Vector3 west{-6, 0, 0};
  const engine::Vector3 east{6, 0, 0};
  runner::NavGrid closed = Grid();
  EXPECT_TRUE(closed.IsOpen({-4, 0, 0})) << "a trigger blocks nothing";
  EXPECT_TRUE(closed.IsOpen({4, 0, 0})) << "nor does a layer the walker walks through";
  EXPECT_FALSE(closed.IsOpen({0, 0, 0}));
  // The lock's face is at x = 0.25, half its thickness of 0.5, so this point is 0.35 clear of it
  // and still closed.
  EXPECT_FALSE(closed.IsOpen({0.6f, 0, 0})) << "walls are grown by the walker's radius";
  EXPECT_FALSE(closed.IsOpen({12, 0, 0})) << "no ground, no footing";
  EXPECT_FALSE(closed.Connected(west, east));
  EXPECT_TRUE(closed.Path(west, east).empty());

  Find("Lock").SetActive(false);
  RunFrames(1);
  runner::NavGrid open = Grid();
  ASSERT_TRUE(open.Connected(west, east));
  const std::vector<engine::Vector3> path = open.Path(west, east);
  ASSERT_FALSE(path.empty());
  // The path ends on the goal itself. Height is not compared.
  EXPECT_EQ(path.back().x, east.x);
  EXPECT_EQ(path.back().z, east.z);
  // Every leg keeps to open ground, through the gap.
  engine::Vector3 from = west;
  // Starts from west so that the leg up to the path's first point is checked too.
  for (const engine::Vector3& to : path) {
    // Tests 21 points a leg, both ends included, since open corners alone would not show a leg
    // cutting through a wall.
    for (int step = 0; step <= 20; ++step) {
      const float t = static_cast<float>(step) / 20;
      EXPECT_TRUE(open.IsOpen(from + (to - from) * t)) << "between " << from.x << "," << from.z << " and " << to.x
                                                        << "," << to.z;
    }
    from = to;
  }
}

}  // namespace
}  // namespace game::testing
