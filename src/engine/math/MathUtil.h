#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Relative tolerance for ordinary values, with a floor a few denormals wide so
// that values which are "zero but not quite" still compare equal to zero.
inline bool Approximately(float a, float b) {
  const float relative = 0.000001f * std::max(std::fabs(a), std::fabs(b));
  const float floor = 8.0f * std::numeric_limits<float>::denorm_min();
  return std::fabs(b - a) < std::max(relative, floor);
}

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The whole number at or below `value` as an int, held at an int's bounds
// past them and 0 for NaN: a game time or a stage value far out must not
// reach a conversion that is undefined there.
inline int FloorToInt(double value) {
  if (std::isnan(value)) return 0;
  const double whole = std::floor(value);
  if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

// Whole-number sums that stop at the ends of int instead of wrapping: counts
// and amounts from content can sit anywhere in its range.
constexpr int SaturatingInt(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
constexpr int SaturatingAdd(int a, int b) { return SaturatingInt(std::int64_t{a} + b); }
constexpr int SaturatingSubtract(int a, int b) { return SaturatingInt(std::int64_t{a} - b); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Clamped to [0, 1]; 0 when the range is empty.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Clamped because rounding can land a tiny negative t exactly on length.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) {
    delta -= 360.0f;
  }
  return delta;
}

constexpr float MoveTowards(float current, float target, float maxDelta) {
  const float delta = target - current;
  if ((delta < 0.0f ? -delta : delta) <= maxDelta) {
    return target;
  }
  return current + Sign(delta) * maxDelta;
}

}  // namespace engine
