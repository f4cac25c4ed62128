#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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
    std::vector<int> found;
    grid.Query(query, [&](int hit) { found.push_back(hit); });
    std::sort(found.begin(), found.end());
    std::vector<int> expected;
    for (int other = 0; other < 300; ++other) {
      if (present[other] && boxes[other].Overlaps(query)) expected.push_back(other);
    }
    ASSERT_EQ(found, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace engine
