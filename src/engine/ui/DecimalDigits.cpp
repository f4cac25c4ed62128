/*
 * Turns numbers into decimal digits in two ways. FixedDigits prints the exact binary value and
 * rounds the digits itself, so the C library's rounding has no say in the result. Shortest tries
 * growing precisions until the text reads back as the same value, then PlaceDigits sets the point
 * or exponent.
 */
#include "engine/ui/DecimalDigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

template <class... Args>
std::string Printed(const char* format, Args... args) {
  // The first call only measures; the buffer has one extra byte for the terminator, which the
  // resize drops.
  const int length = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, args...);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// How many binary digits the value has after the point: its exact decimal
// expansion has as many decimal digits there, so printing that many is exact.
int FractionalBits(double magnitude) {
  // Zero has no set bit, so the loop below would never end.
  if (magnitude == 0) return 0;
  int exponent = 0;
  const double mantissa = std::frexp(magnitude, &exponent);
  // The mantissa is in [0.5, 1), so scaling by 2^53 makes it whole without loss. For 0.375 it is
  // 0.75 with exponent -1, then -54; 51 shifts leave the bits at 3 and the exponent at -3, so
  // three digits.
  auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  exponent -= 53;
  while ((bits & 1u) == 0) {
    bits >>= 1;
    ++exponent;
  }
  return exponent < 0 ? -exponent : 0;
}

// Adds one unit in the last place of a string of decimal digits; true when
// it carries out of the first digit.
bool Increment(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return false;
    }
    *digit = '0';
  }
  // Every digit was a nine and is now zero; the caller must place the carry.
  return true;
}

template <class T>
bool ReadsBack(const std::string& text, T value) {
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text.c_str(), nullptr) == value;
  } else {
    return std::strtod(text.c_str(), nullptr) == value;
  }
}

// Lays out significant digits whose first digit has the given power of ten.
std::string PlaceDigits(bool negative, const std::string& digits, int exponent) {
  std::string text = negative ? "-" : "";
  if (exponent >= 15 || exponent < -5) {
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2) power.insert(0, "0");
    return text + (exponent < 0 ? "E-" : "E+") + power;
  }
  if (exponent < 0) return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  // For digits "125", exponent 1 gives "12.5" and exponent 4 gives "12500".
  const auto integerLength = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= integerLength) return text + digits + std::string(integerLength - digits.size(), '0');
  return text + digits.substr(0, integerLength) + "." + digits.substr(integerLength);
}

template <class T>
std::string Shortest(T value, int maxDigits) {
  if (value == 0) return "0";
  std::string scientific;
  // Nine digits for a float and 17 for a double are enough to read back any finite value, so the
  // last pass succeeds.
  for (int digits = 1; digits <= maxDigits; ++digits) {
    scientific = Printed("%.*e", digits - 1, static_cast<double>(value));
    if (ReadsBack(scientific, value)) break;
  }
  // "-d.ddde+XX": split the significant digits from the power of ten.
  const bool negative = scientific.front() == '-';
  const std::size_t exponentMark = scientific.find('e');
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < exponentMark; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  return PlaceDigits(negative, digits, std::atoi(scientific.c_str() + exponentMark + 1));
}

}  // namespace

DecimalDigits IntegerDigits(bool negative, std::uint64_t magnitude) {
  return {negative && magnitude != 0, std::to_string(magnitude), ""};
}

DecimalDigits FixedDigits(double value, int decimals) {
  const double magnitude = std::fabs(value);
  const std::string exact = Printed("%.*f", FractionalBits(magnitude), magnitude);
  const std::size_t point = exact.find('.');
  DecimalDigits result{std::signbit(value), exact.substr(0, point),
                       point == std::string::npos ? "" : exact.substr(point + 1)};
  const auto places = static_cast<std::size_t>(decimals);
  if (result.fraction.size() <= places) {
    result.fraction.append(places - result.fraction.size(), '0');
  } else {
    // The digits are exact, so the first dropped one alone decides whether the rest is at least
    // half.
    const bool roundsUp = result.fraction[places] >= '5';
    result.fraction.resize(places);
    // The carry runs from the fraction into the integer: 9.99 at one place goes from "9" and "9"
    // to "10" and "0". An empty fraction carries at once, so 2.5 at no places becomes 3.
    if (roundsUp && Increment(result.fraction) && Increment(result.integer)) result.integer.insert(0, "1");
  }
  // A value such as -0.04 at one place has rounded to zero and loses its sign.
  result.negative = result.negative && !result.IsZero();
  return result;
}

std::string ShortestText(float value) { return Shortest(value, 9); }

std::string ShortestText(double value) { return Shortest(value, 17); }

}  // namespace engine
