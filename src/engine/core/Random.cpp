#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rejection loops stop here; the chance of reaching it is below 1e-20.
constexpr int kMaxRejections = 64;

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  // splitmix spreads any seed, 0 included, into a state that is never all zero.
  std::uint64_t mix = seed;
  const std::uint64_t low = SplitMix64(mix);
  const std::uint64_t high = SplitMix64(mix);
  state_ = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32), static_cast<std::uint32_t>(high),
            static_cast<std::uint32_t>(high >> 32)};
}

// xoshiro128**
std::uint32_t Random::NextUInt() {
  const std::uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
  const std::uint32_t shifted = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= shifted;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
  constexpr float kLargest = 16777215.0f;
  return static_cast<float>(NextUInt() >> 8) / kLargest;
}

float Random::Range(float a, float b) {
  const float t = Value();
  // This form hits both ends exactly; the clamp absorbs rounding in between.
  const float value = a * (1.0f - t) + b * t;
  return std::clamp(value, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
  if (b <= a) {
    return a;
  }
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // The lowest (2^32 mod span) draws would make some values likelier: redraw.
  const std::uint32_t biasedBelow = (0u - span) % span;
  std::uint32_t draw = NextUInt();
  while (draw < biasedBelow) {
    draw = NextUInt();
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + draw % span);
}

Vector3 Random::InsideUnitSphere() {
  for (int attempt = 0; attempt < kMaxRejections; ++attempt) {
    // One statement per draw: argument evaluation order differs between
    // compilers, and with it the point.
    Vector3 point;
    point.x = Range(-1.0f, 1.0f);
    point.y = Range(-1.0f, 1.0f);
    point.z = Range(-1.0f, 1.0f);
    if (point.SqrLength() <= 1.0f) {
      return point;
    }
  }
  return Vector3::Zero();
}

Vector3 Random::OnUnitSphere() {
  // Marsaglia's method: only sqrt, which is exact everywhere, unlike sin/cos.
  for (int attempt = 0; attempt < kMaxRejections; ++attempt) {
    const float u = Range(-1.0f, 1.0f);
    const float v = Range(-1.0f, 1.0f);
    const float s = u * u + v * v;
    if (s < 1.0f) {
      const float scale = 2.0f * std::sqrt(1.0f - s);
      return {u * scale, v * scale, 1.0f - 2.0f * s};
    }
  }
  return Vector3::Forward();
}

}  // namespace engine
