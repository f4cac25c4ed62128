/*
 * Works in double throughout and rounds to float once, on return. Sin and Cos first split the
 * angle into a whole number of quarter turns and a small remainder; the quarter turn then picks
 * the series and its sign. Every arc function ends in AtanSeries: Asin and Acos restate their
 * input as a point for Atan2Double, which divides and then corrects for the half plane. Nothing is
 * stored between calls.
 */
#include "engine/math/Trigonometry.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPiDouble = 3.14159265358979323846;
constexpr double kHalfPi = kPiDouble / 2;
constexpr double kTwoOverPi = 2 / kPiDouble;
// pi / 2 in two parts: the first has 33 significant bits, so turns * it is
// exact for any turn count below 2^20 (arguments up to about 1.6e6).
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
// The part of pi / 2 that kHalfPiHigh leaves out. It is subtracted second, because one rounded
// constant would have its error multiplied by the turn count.
constexpr double kHalfPiLow = 6.07710050650619224932e-11;

// Taylor series in Horner form; on |r| <= pi/4 the first dropped term is
// below 1e-18, far under what a float can show.
double SinSeries(double r) {
  const double r2 = r * r;
  return r * (1 + r2 * (-1.0 / 6 +
                        r2 * (1.0 / 120 + r2 * (-1.0 / 5040 +
                                                r2 * (1.0 / 362880 +
                                                      r2 * (-1.0 / 39916800 +
                                                            r2 * (1.0 / 6227020800 + r2 * (-1.0 / 1307674368000))))))));
}

double CosSeries(double r) {
  const double r2 = r * r;
  return 1 + r2 * (-1.0 / 2 +
                   r2 * (1.0 / 24 +
                         r2 * (-1.0 / 720 + r2 * (1.0 / 40320 +
                                                  r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600 +
                                                                               r2 * (-1.0 / 87178291200 +
                                                                                     r2 * (1.0 / 20922789888000))))))));
}

struct Reduced {
  double remainder;  // in [-pi/4, pi/4]
  int quadrant;      // 0 to 3
};

// Rounds to the nearest quarter turn. For x = 2, turns is floor(1.273 + 0.5) = 1 and the remainder
// is 0.4292, so Sin(2) becomes cos(0.4292) = 0.9093.
Reduced ReduceToQuarterTurn(double x) {
  const double turns = std::floor(x * kTwoOverPi + 0.5);
  const double remainder = (x - turns * kHalfPiHigh) - turns * kHalfPiLow;
  // Floor keeps negative turns in 0 to 3: -1 gives -1 + 4 = 3. Taking the remainder in double also
  // keeps a huge count from overflowing the int cast.
  const double quadrant = turns - 4 * std::floor(turns / 4);
  return {remainder, static_cast<int>(quadrant)};
}

// atan on [-1, 1]: two halvings, atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))),
// bring t under 0.2, where the series needs a dozen terms.
double AtanSeries(double t) {
  for (int halving = 0; halving < 2; ++halving) t = t / (1 + std::sqrt(1 + t * t));
  const double t2 = t * t;
  double sum = 0;
  // Builds 1 - t2/3 + t2^2/5 - ... from the innermost term outwards; the factor 4 below undoes the
  // two halvings.
  for (int n = 23; n >= 1; n -= 2) sum = 1.0 / n - t2 * sum;
  return 4 * t * sum;
}

double AtanDouble(double value) {
  if (std::isnan(value)) return value;
  // Uses atan(v) = pi/2 - atan(1/v) to stay in the series' range; an infinite value gives 1/v = 0
  // and so exactly kHalfPi.
  if (value > 1) return kHalfPi - AtanSeries(1 / value);
  if (value < -1) return -kHalfPi - AtanSeries(1 / value);
  return AtanSeries(value);
}

double Atan2Double(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x == 0) {
    if (y == 0) return std::signbit(x) ? std::copysign(kPiDouble, y) : y;
    return std::copysign(kHalfPi, y);
  }
  const double angle = AtanDouble(y / x);
  if (x > 0) return angle;
  // The quotient loses which side of the y axis the point is on. For y = 1, x = -1 the angle is
  // -pi/4, and adding pi gives 3pi/4.
  return angle + std::copysign(kPiDouble, y);
}

// A NaN fails both comparisons and passes through unchanged.
double ClampUnit(double value) { return value < -1 ? -1 : (value > 1 ? 1 : value); }

}  // namespace

float Sin(float radians) {
  // Gives NaN for infinities and NaN alike, and keeps them away from the int cast in the
  // reduction.
  if (!std::isfinite(radians)) return radians - radians;
  const Reduced reduced = ReduceToQuarterTurn(radians);
  switch (reduced.quadrant) {
    case 0: return static_cast<float>(SinSeries(reduced.remainder));
    case 1: return static_cast<float>(CosSeries(reduced.remainder));
    case 2: return static_cast<float>(-SinSeries(reduced.remainder));
    default: return static_cast<float>(-CosSeries(reduced.remainder));
  }
}

float Cos(float radians) {
  if (!std::isfinite(radians)) return radians - radians;
  const Reduced reduced = ReduceToQuarterTurn(radians);
  switch (reduced.quadrant) {
    case 0: return static_cast<float>(CosSeries(reduced.remainder));
    case 1: return static_cast<float>(-SinSeries(reduced.remainder));
    case 2: return static_cast<float>(-CosSeries(reduced.remainder));
    default: return static_cast<float>(SinSeries(reduced.remainder));
  }
}

float Atan(float value) { return static_cast<float>(AtanDouble(value)); }

float Atan2(float y, float x) { return static_cast<float>(Atan2Double(y, x)); }

float Asin(float value) {
  const double v = ClampUnit(value);
  // The root is the cosine that goes with sine v. Clamping first keeps its argument from going
  // negative.
  return static_cast<float>(Atan2Double(v, std::sqrt((1 - v) * (1 + v))));
}

float Acos(float value) {
  const double v = ClampUnit(value);
  // The root is never negative as y, so the result stays in [0, pi]: v = -1 gives pi.
  return static_cast<float>(Atan2Double(std::sqrt((1 - v) * (1 + v)), v));
}

}  // namespace engine
