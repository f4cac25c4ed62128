#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

// The one random source for game code. Generator and distributions are our
// own so a seed gives the same numbers with every compiler and library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1);

  void Seed(std::uint64_t seed);

  std::uint32_t NextUInt();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min(a, b), max(a, b)].
  float Range(float a, float b);
  // Uniform whole number in [a, b); a when b <= a.
  int Range(int a, int b);
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

 private:
  std::array<std::uint32_t, 4> state_{};
};

}  // namespace engine
