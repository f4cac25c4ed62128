/*
 * Checks the seeded random generator by exact comparison and by statistics over many draws. The
 * exact tests run generators side by side or against fixed numbers, so they depend on how many
 * draws a call takes and in what order. The statistical tests sort draws into buckets and compare
 * counts and means with those of an even spread. The seeds are fixed, so a pass or failure repeats
 * from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr int kDraws = 100000;

// Takes the generator by reference and advances it, so a second call on the same object continues
// the sequence instead of repeating it.
std::vector<std::uint32_t> FirstDraws(Random& random, int count) {
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.NextUInt());
  return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  Random a(42);
  Random b(42);
  EXPECT_EQ(FirstDraws(a, 100), FirstDraws(b, 100));

  Random reseeded(7);
  reseeded.NextUInt();
  reseeded.Seed(42);
  Random fresh(42);
  EXPECT_EQ(FirstDraws(reseeded, 100), FirstDraws(fresh, 100));
}

TEST(RandomTest, DifferentSeedsDiffer) {
  // 0 and 1ull << 32 share their low 32 bits, so a seed cut down to 32 bits would make those two
  // sequences equal.
  const std::uint64_t seeds[] = {0, 1, 2, 42, 1ull << 32, ~0ull};
  std::vector<std::vector<std::uint32_t>> sequences;
  for (const std::uint64_t seed : seeds) {
    Random random(seed);
    sequences.push_back(FirstDraws(random, 8));
  }
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    for (std::size_t j = i + 1; j < sequences.size(); ++j) {
      EXPECT_NE(sequences[i], sequences[j]) << "seeds " << seeds[i] << " and " << seeds[j];
    }
  }
}

// Pins the generator (splitmix64 seeding, xoshiro128**): a change here
// would silently change every seeded run.
TEST(RandomTest, KnownSequenceForTheDefaultSeed) {
  Random random;
  Random seededOne(1);
  const auto draws = FirstDraws(random, 4);
  EXPECT_EQ(draws, FirstDraws(seededOne, 4));
  EXPECT_EQ(draws, (std::vector<std::uint32_t>{1695105466u, 1423115009u, 634581793u, 1068227753u}));
}

TEST(RandomTest, ValueStaysInTheClosedUnitIntervalAndSpreadsEvenly) {
  Random random(3);
  std::array<int, 10> buckets{};
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    // Value() may return exactly 1, which gives index 10, one past the end; the clamp counts it in
    // the last bucket. 0.37 goes to bucket 3.
    ++buckets[std::min(static_cast<int>(value * 10), 9)];
  }
  for (const int count : buckets) {
    EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
  }
}

TEST(RandomTest, FloatRangeHoldsInEitherOrder) {
  struct Case {
    float a, b;
  };
  // Floats near 1e6 are 0.0625 apart, so the fourth case has just 17 representable results and
  // rounding could easily step past an end. The last case has no width and must give 3 itself.
  const Case cases[] = {{-2.5f, 7.0f}, {7.0f, -2.5f}, {0.1f, 0.7f}, {1e6f, 1e6f + 1.0f}, {3.0f, 3.0f}};
  for (const Case& c : cases) {
    Random random(11);
    const float low = std::min(c.a, c.b);
    const float high = std::max(c.a, c.b);
    // The sum reaches about 1e11 in the 1e6 case, where a float would drop the fractions being
    // averaged.
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
      const float value = random.Range(c.a, c.b);
      ASSERT_GE(value, low) << c.a << ", " << c.b;
      ASSERT_LE(value, high) << c.a << ", " << c.b;
      sum += value;
    }
    EXPECT_NEAR(sum / kDraws, (static_cast<double>(low) + high) / 2, (high - low) * 0.01 + 1e-6);
  }
}

TEST(RandomTest, IntRangeGivesEveryValueFromAUpToButNotB) {
  struct Case {
    int a, b;
  };
  const Case cases[] = {{2, 5}, {-3, 1}, {0, 1}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
  for (const Case& c : cases) {
    Random random(5);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
      ++seen[random.Range(c.a, c.b)];
    }
    // The right number of distinct values, with the lowest and highest pinned below, proves there
    // are no gaps: {2, 5} must give three keys from 2 to 4.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(c.b - c.a)) << c.a << ", " << c.b;
    EXPECT_EQ(seen.begin()->first, c.a);
    EXPECT_EQ(seen.rbegin()->first, c.b - 1);
    for (const auto& [value, count] : seen) {
      EXPECT_NEAR(count, 3000 / (c.b - c.a), 3000 / (c.b - c.a) / 5) << value;
    }
  }
}

TEST(RandomTest, IntRangeCoversTheWholeIntSpanWithoutOverflow) {
  Random random(9);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 100; ++i) {
    // The width, 2^32 - 1, does not fit in an int, so subtracting the bounds as ints would
    // overflow.
    const int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
    sawNegative |= value < 0;
    sawPositive |= value > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesA) {
  Random random(1);
  EXPECT_EQ(random.Range(4, 4), 4);
  // Unlike the float overload, reversed int bounds are not swapped: the first argument comes back.
  EXPECT_EQ(random.Range(9, 2), 9);
}

// Each octant of the ball (or sphere) should get an eighth of the points,
// and the mean distance from the centre is 3/4 of the radius in a uniform ball.
TEST(RandomTest, InsideUnitSphereIsUniformInTheBall) {
  Random random(21);
  std::array<int, 8> octants{};
  double lengthSum = 0;
  for (int i = 0; i < kDraws; ++i) {
    const Vector3 point = random.InsideUnitSphere();
    ASSERT_LE(point.SqrLength(), 1.0f);
    lengthSum += point.Length();
    // Each negative coordinate sets one bit of the index, so signs (-, +, -) give 1 + 0 + 4 = 5.
    ++octants[(point.x < 0) + 2 * (point.y < 0) + 4 * (point.z < 0)];
  }
  EXPECT_NEAR(lengthSum / kDraws, 0.75, 0.01);
  for (const int count : octants) {
    EXPECT_NEAR(count, kDraws / 8, kDraws / 80);
  }
}

// Compilers evaluate function arguments in different orders; the draws must
// still land in x, y, z in that order everywhere.
TEST(RandomTest, InsideUnitSphereDrawsXThenYThenZ) {
  Random sphere(30);
  Random plain(30);
  const Vector3 point = sphere.InsideUnitSphere();
  Vector3 expected;
  // Mirrors the rejection loop: a point outside the ball discards all three draws, not just one.
  // Both generators start from the same seed, so one extra or missing draw would break the exact
  // match.
  do {
    expected.x = plain.Range(-1.0f, 1.0f);
    expected.y = plain.Range(-1.0f, 1.0f);
    expected.z = plain.Range(-1.0f, 1.0f);
  } while (expected.SqrLength() > 1.0f);
  EXPECT_EQ(point, expected);
}

TEST(RandomTest, OnUnitSphereHasLengthOneAndIsUniform) {
  Random random(22);
  std::array<int, 8> octants{};
  std::array<int, 4> heightBands{};  // equal-height bands hold equal area
  for (int i = 0; i < kDraws; ++i) {
    const Vector3 point = random.OnUnitSphere();
    ASSERT_NEAR(point.Length(), 1.0f, 1e-5f);
    ++octants[(point.x < 0) + 2 * (point.y < 0) + 4 * (point.z < 0)];
    // Maps y from [-1, 1] to [0, 4]: 0.3 gives 2.6, band 2. The pole y = 1 gives 4 and is clamped
    // to band 3.
    ++heightBands[std::min(static_cast<int>((point.y + 1.0f) * 2.0f), 3)];
  }
  for (const int count : octants) {
    EXPECT_NEAR(count, kDraws / 8, kDraws / 80);
  }
  for (const int count : heightBands) {
    EXPECT_NEAR(count, kDraws / 4, kDraws / 40);
  }
}

}  // namespace
}  // namespace engine
