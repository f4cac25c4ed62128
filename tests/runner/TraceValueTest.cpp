#include <gtest/gtest.h>

#include "engine/scene/FieldCodec.h"
#include "runner/TraceValue.h"

namespace runner {
namespace {

// A mask reads back in the form a stage file writes it.
TEST(TraceValueTest, LayerMasksAreWrittenAsTheirLayers) {
  const engine::FieldType type = engine::FieldCodec<std::uint32_t>::Type();
  EXPECT_EQ(TraceFieldValue(engine::FieldCodec<std::uint32_t>::Get(0u), type).dump(), "[]");
  EXPECT_EQ(TraceFieldValue(engine::FieldCodec<std::uint32_t>::Get(0x80000101u), type).dump(), "[0,8,31]");
}

}  // namespace
}  // namespace runner
