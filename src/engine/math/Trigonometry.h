#pragma once

namespace engine {

// Sine, cosine and arc functions computed with plain IEEE arithmetic only,
// so the desktop and the browser build agree to the last bit; the standard
// library's versions differ between the two. All game and engine code uses
// these. Angles are in radians; results are within an ulp of the true value.
float Sin(float radians);
float Cos(float radians);
// Angle of the point (x, y) from the x axis, in [-pi, pi].
float Atan2(float y, float x);
float Atan(float value);
// Inputs outside [-1, 1] are clamped, so rounding just past 1 gives 0, not NaN.
float Asin(float value);
float Acos(float value);

}  // namespace engine
