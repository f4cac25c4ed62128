#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// The only engine header here: it must stand on its own.
#include "engine/scene/FieldCodec.h"

namespace engine {
namespace {

template <class M>
M RoundTrip(const M& field) {
  M back{};
  FieldCodec<M>::Set(back, FieldCodec<M>::Get(field));
  return back;
}

TEST(FieldCodecTest, LayerMasksKeepEveryBit) {
  for (const std::uint32_t mask : {0u, 1u, 0x80000000u, 0x80000001u, 0xFFFFFFFFu}) {
    EXPECT_EQ(RoundTrip(mask), mask) << mask;
  }
}

// Euler angles lose nothing of the turn, at the poles and past half a turn.
TEST(FieldCodecTest, RotationsKeepTheirTurnThroughEulerAngles) {
  const Vector3 cases[] = {{90, 45, 45}, {-90, 30, 10}, {89.99f, 10, 20}, {180, 0, 0}, {45, 120, -170}};
  for (const Vector3& degrees : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << ", " << degrees.y << ", " << degrees.z);
    const Quaternion rotation = Quaternion::Euler(degrees);
    const Quaternion back = RoundTrip(rotation);
    for (const Vector3& axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
      EXPECT_LT((rotation * axis - back * axis).Length(), 1e-5f);
    }
  }
}

TEST(FieldCodecTest, NotANumberStaysOne) {
  EXPECT_TRUE(std::isnan(RoundTrip(std::numeric_limits<float>::quiet_NaN())));
}

TEST(FieldCodecTest, AValueOfAnotherKindEmptiesTheField) {
  std::vector<int> list{1, 2};
  FieldCodec<std::vector<int>>::Set(list, FieldValue(3));
  EXPECT_TRUE(list.empty());
  std::string text = "kept?";
  FieldCodec<std::string>::Set(text, FieldValue{});
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace engine
