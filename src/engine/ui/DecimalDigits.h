#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A number as decimal digits, the sign apart: what the text formatter lays
// out into grouping, padding and decimals.
struct DecimalDigits {
  bool negative = false;
  std::string integer = "0";  // no leading zeros
  std::string fraction;

  bool IsZero() const { return integer == "0" && fraction.find_first_not_of('0') == std::string::npos; }
};

DecimalDigits IntegerDigits(bool negative, std::uint64_t magnitude);

// Rounded to `decimals` places from the exact binary value, halves away
// from zero, so 2.5 shows "3" and 0.125 at two places "0.13" on every
// standard library. The value must be finite.
DecimalDigits FixedDigits(double value, int decimals);

// The fewest digits that read back as the same value, in plain notation
// for magnitudes from 1E-05 up to 1E+15 and with an exponent beyond.
// Finite values only; negative zero shows as "0".
std::string ShortestText(float value);
std::string ShortestText(double value);

}  // namespace engine
