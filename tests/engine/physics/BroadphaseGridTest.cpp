#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BroadphaseGrid.h"

namespace engine {
namespace {

Aabb RandomBox(Random& random, float extent) {
  const float x = random.Range(-20.0f, 20.0f);
  const float y = random.Range(-3.0f, 3.0f);
  const float z = random.Range(-20.0f, 20.0f);
  const float size = random.Range(0.0f, extent);
  return Aabb{{x, y, z}, {x + size, y + size * 0.5f, z + size}};
}

std::vector<int> Found(const BroadphaseGrid& grid, const Aabb& query) {
  std::vector<int> found;
  grid.Query(query, [&](int hit) { found.push_back(hit); });
  std::sort(found.begin(), found.end());
  return found;
}

// Against a plain list through inserts, moves (small and across the field,
// some boxes huge) and removals: every query finds exactly what overlaps.
TEST(BroadphaseGridTest, AgreesWithCheckingEveryBox) {
  Random random(7);
  BroadphaseGrid grid(2.0f);
  std::vector<Aabb> boxes;
  std::vector<bool> present;
  for (int id = 0; id < 300; ++id) {
    boxes.push_back(RandomBox(random, id % 50 == 0 ? 40.0f : 3.0f));
    present.push_back(true);
    grid.Insert(id, boxes.back());
  }
  for (int round = 0; round < 200; ++round) {
    const int id = random.Range(0, 300);
    const int action = random.Range(0, 3);
    if (action == 0 && present[id]) {
      grid.Remove(id);
      present[id] = false;
    } else if (!present[id]) {
      boxes[id] = RandomBox(random, 3.0f);
      grid.Insert(id, boxes[id]);
      present[id] = true;
    } else {
      boxes[id] = action == 1 ? Aabb{boxes[id].min + Vector3(0.1f, 0, 0), boxes[id].max + Vector3(0.1f, 0, 0)}
                              : RandomBox(random, 60.0f);
      grid.Move(id, boxes[id]);
    }
    const Aabb query = RandomBox(random, round % 20 == 0 ? 200.0f : 6.0f);
    const std::vector<int> found = Found(grid, query);
    std::vector<int> expected;
    for (int other = 0; other < 300; ++other) {
      if (present[other] && boxes[other].Overlaps(query)) expected.push_back(other);
    }
    ASSERT_EQ(found, expected) << "round " << round;
  }
}

// Bounds past what floats hold (a shape scaled to infinity, or NaN where an
// infinite extent met a zero) are kept but found by no query, and a query
// with a NaN finds nothing; an endless query still finds every other box.
TEST(BroadphaseGridTest, BoxesBeyondWhatFloatsHoldAreFoundByNoQuery) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Aabb ordinary{{0, 0, 0}, {1, 1, 1}};
  const Aabb endless{{-kInfinity, -kInfinity, -kInfinity}, {kInfinity, kInfinity, kInfinity}};
  const Aabb broken{{kNaN, 0, 0}, {kNaN, 1, 1}};
  BroadphaseGrid grid(2.0f);
  grid.Insert(0, ordinary);
  grid.Insert(1, endless);
  grid.Insert(2, broken);
  EXPECT_EQ(Found(grid, ordinary), std::vector<int>{0});
  EXPECT_EQ(Found(grid, endless), std::vector<int>{0});
  EXPECT_EQ(Found(grid, broken), std::vector<int>{});

  // Shrunk back into range, a box is found again; grown out, it is not.
  grid.Move(1, ordinary);
  grid.Move(0, broken);
  EXPECT_EQ(Found(grid, endless), std::vector<int>{1});
  grid.Remove(0);
  grid.Remove(2);
  EXPECT_EQ(Found(grid, ordinary), std::vector<int>{1});
}

}  // namespace
}  // namespace engine
