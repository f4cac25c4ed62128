#pragma once

#include <cstdint>

namespace engine {

// Names an object or component across frames: a slot and the generation the
// slot had when the thing was made. Once the thing is gone the slot's
// generation moves on and every old handle reads as empty.
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no thing at all

  constexpr bool IsNull() const { return generation == 0; }
  friend constexpr bool operator==(Handle, Handle) = default;
};

}  // namespace engine
