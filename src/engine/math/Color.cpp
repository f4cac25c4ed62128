/*
 * Converts between RGB and hue, saturation and value by splitting the hue circle into six sectors,
 * each with one channel at the value, one at the low level and one sloping between them.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
  const float maxComponent = std::max({c.r, c.g, c.b});
  const float minComponent = std::min({c.r, c.g, c.b});
  const float chroma = maxComponent - minComponent;
  v = maxComponent;
  s = maxComponent > 0.0f ? chroma / maxComponent : 0.0f;
  if (chroma <= 0.0f) {
    h = 0.0f;
    return;
  }
  // Hue in sixths of the circle: red at 0, green at 2, blue at 4.
  float sixths = 0.0f;
  if (maxComponent == c.r) {
    sixths = (c.g - c.b) / chroma;
  } else if (maxComponent == c.g) {
    sixths = 2.0f + (c.b - c.r) / chroma;
  } else {
    sixths = 4.0f + (c.r - c.g) / chroma;
  }
  // When red is largest and blue exceeds green, sixths is negative: (1, 0, 0.5) gives -0.5, which
  // wraps to about 0.917.
  h = Repeat(sixths / 6.0f, 1.0f);
  if (h >= 1.0f) {
    h = 0.0f;
  }
}

Color Color::HSVToRGB(float h, float s, float v) {
  // A hue that is not finite lies in no sector; it reads as 0, red.
  const float sixths = std::isfinite(h) ? Repeat(h, 1.0f) * 6.0f : 0.0f;
  const float sector = std::floor(sixths);
  const float fraction = sixths - sector;
  const float saturation = Clamp01(s);
  const float low = v * (1.0f - saturation);
  const float falling = v * (1.0f - saturation * fraction);
  const float rising = v * (1.0f - saturation * (1.0f - fraction));
  // Repeat can return exactly 1, which makes the sector 6; the remainder folds it back to 0, red.
  switch (static_cast<int>(sector) % 6) {
    case 0: return {v, rising, low, 1.0f};
    case 1: return {falling, v, low, 1.0f};
    case 2: return {low, v, rising, 1.0f};
    case 3: return {low, falling, v, 1.0f};
    case 4: return {rising, low, v, 1.0f};
    default: return {v, low, falling, 1.0f};
  }
}

}  // namespace engine
