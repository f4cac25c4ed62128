/*
 * Expands the placeholders of a pattern with the given arguments. FormatTextWith scans the pattern
 * once and, at a '{', has ReadPlaceholder parse and AppendPlaceholder pick the argument and pad
 * it. AppendTo reads the format into a NumberLayout, which LaidOut applies to the digits of a
 * finite number. A step that fails reports it before anything reaches the output, so the scan can
 * copy the '{' as plain text and go on.
 */
#include "engine/ui/FormatText.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/DecimalDigits.h"

namespace engine {

namespace {

// Indices, widths and counts past these are taken for typing slips.
constexpr std::size_t kMaxNumber = 9999;
constexpr std::size_t kMaxDecimals = 99;

// How a number is laid out, read from a format.
struct NumberLayout {
  int minIntegerDigits = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouped = false;
  bool wholeNumbersOnly = false;
  bool shortest = false;  // the plain "{0}" of a float
};

// On success `at` is left on the first character after the digits. The limit is tested after each
// digit, so a long run stops before the value can overflow. No digits at all is a failure, not
// zero.
std::optional<std::size_t> ReadNumber(std::string_view text, std::size_t& at, std::size_t limit) {
  const std::size_t start = at;
  std::size_t value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + static_cast<std::size_t>(text[at] - '0');
    if (value > limit) return std::nullopt;
    ++at;
  }
  if (at == start) return std::nullopt;
  return value;
}

// The count after a standard format's letter: all of the rest, or nothing.
std::optional<int> ReadCount(std::string_view digits, int fallback) {
  if (digits.empty()) return fallback;
  std::size_t at = 0;
  const auto count = ReadNumber(digits, at, kMaxDecimals);
  // Anything after the digits spoils the format: "2x" reads 2 but stops short of the end.
  if (!count || at != digits.size()) return std::nullopt;
  return static_cast<int>(*count);
}

// "N2", "F0", "D3": a letter and an optional count.
std::optional<NumberLayout> ReadStandardFormat(std::string_view format) {
  const char letter = format.front();
  const std::string_view count = format.substr(1);
  NumberLayout layout;
  std::optional<int> places;
  switch (letter) {
    case 'N':
    case 'n': layout.grouped = true; [[fallthrough]];
    case 'F':
    case 'f':
      places = ReadCount(count, 2);
      if (!places) return std::nullopt;
      layout.minDecimals = layout.maxDecimals = *places;
      return layout;
    case 'D':
    case 'd':
      places = ReadCount(count, 1);
      if (!places) return std::nullopt;
      // "D0" still asks for one digit, so zero shows as "0".
      layout.minIntegerDigits = std::max(*places, 1);
      layout.wholeNumbersOnly = true;
      return layout;
    default: return std::nullopt;
  }
}

// Digit placeholders: '0' always shows a digit, '#' only a significant one,
// one '.' marks the decimals and ',' between integer digits groups them by
// thousands ("00", "0.0", "#,##0.##").
std::optional<NumberLayout> ReadCustomFormat(std::string_view format) {
  if (format.find_first_not_of("0#.,") != std::string_view::npos) return std::nullopt;
  const std::size_t point = format.find('.');
  const std::string_view integer = format.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : format.substr(point + 1);
  const std::size_t lastComma = integer.rfind(',');
  // A comma needs a placeholder after it within the integer part, so "0,.0" is refused.
  const bool commaEndsIntegers = lastComma != std::string_view::npos && lastComma + 1 == integer.size();
  if (commaEndsIntegers || fraction.find_first_of(".,") != std::string_view::npos) return std::nullopt;
  if (format.find_first_of("0#") == std::string_view::npos) return std::nullopt;
  NumberLayout layout;
  // Every placeholder from the first '0' on shows, as every one up to the
  // last '0' does in the decimals.
  const std::size_t firstZero = integer.find('0');
  const std::string_view shown = firstZero == std::string_view::npos ? "" : integer.substr(firstZero);
  // Commas are not digits: "0,000" asks for four, and "#,##0" only for the one from its '0' on.
  layout.minIntegerDigits =
      static_cast<int>(std::count_if(shown.begin(), shown.end(), [](char c) { return c != ','; }));
  // A comma groups only with a placeholder before it; ",0" is accepted but does not group.
  layout.grouped = lastComma != std::string_view::npos && integer.find_first_of("0#") < lastComma;
  if (fraction.size() > kMaxDecimals) return std::nullopt;
  const std::size_t lastZero = fraction.find_last_of('0');
  // "0.0#" gives a minimum of 1 and a maximum of 2, so 1.5 shows "1.5" and 1.25 shows "1.25".
  layout.minDecimals = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero + 1);
  layout.maxDecimals = static_cast<int>(fraction.size());
  return layout;
}

std::optional<NumberLayout> ReadNumberFormat(std::string_view format) {
  if (format.empty()) {
    NumberLayout shortest;
    shortest.shortest = true;
    return shortest;
  }
  const char first = format.front();
  if ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) return ReadStandardFormat(format);
  return ReadCustomFormat(format);
}

std::string Grouped(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: "1234567" gets one before the
    // 2 and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string LaidOut(DecimalDigits digits, const NumberLayout& layout) {
  // FixedDigits fills the fraction up to the maximum, so zeros past the minimum are cut here:
  // under "0.0##", 1.5 arrives as "1.500" and leaves as "1.5".
  const auto minDecimals = static_cast<std::size_t>(layout.minDecimals);
  while (digits.fraction.size() > minDecimals && digits.fraction.back() == '0') digits.fraction.pop_back();
  if (digits.fraction.size() < minDecimals) digits.fraction.append(minDecimals - digits.fraction.size(), '0');
  // A lone zero counts as no digits, so the minimum decides whether it shows: 0.5 is ".5" under
  // "#.0" and "0.5" under "0.0", and zero under "#" is empty text.
  std::string integer = digits.integer == "0" ? "" : digits.integer;
  const auto minIntegerDigits = static_cast<std::size_t>(layout.minIntegerDigits);
  // Padding comes before grouping, so the added zeros are grouped too: 5 under "0,000" shows
  // "0,005".
  if (integer.size() < minIntegerDigits) integer.insert(0, minIntegerDigits - integer.size(), '0');
  std::string text = digits.negative && !digits.IsZero() ? "-" : "";
  text += layout.grouped ? Grouped(integer) : integer;
  if (!digits.fraction.empty()) text += "." + digits.fraction;
  return text;
}

std::string NonFiniteName(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// One parsed "{index[,width][:format]}".
struct Placeholder {
  std::size_t index = 0;
  std::size_t width = 0;
  bool leftAligned = false;
  // A view into the pattern, valid only while the pattern's characters are.
  std::string_view format;
  std::size_t length = 0;  // from '{' to '}' inclusive
};

std::optional<Placeholder> ReadPlaceholder(std::string_view pattern, std::size_t open) {
  Placeholder placeholder;
  std::size_t at = open + 1;
  const auto index = ReadNumber(pattern, at, kMaxNumber);
  if (!index) return std::nullopt;
  placeholder.index = *index;
  if (at < pattern.size() && pattern[at] == ',') {
    ++at;
    placeholder.leftAligned = at < pattern.size() && pattern[at] == '-';
    if (placeholder.leftAligned) ++at;
    const auto width = ReadNumber(pattern, at, kMaxNumber);
    if (!width) return std::nullopt;
    placeholder.width = *width;
  }
  if (at < pattern.size() && pattern[at] == ':') {
    // The format runs to the next brace, and that must be a '}': a format cannot hold a '{'.
    const std::size_t close = pattern.find_first_of("{}", at);
    if (close == std::string_view::npos || pattern[close] != '}') return std::nullopt;
    placeholder.format = pattern.substr(at + 1, close - at - 1);
    at = close;
  }
  if (at >= pattern.size() || pattern[at] != '}') return std::nullopt;
  // "{0,-5:N2}" gives index 0, width 5, left aligned, format "N2" and length 9.
  placeholder.length = at - open + 1;
  return placeholder;
}

bool AppendPlaceholder(std::string& out, const Placeholder& placeholder, std::span<const FormatArgument> arguments) {
  if (placeholder.index >= arguments.size()) return false;
  // Built apart from `out`, so a failed format leaves `out` untouched and the padding can be
  // worked out from the finished length.
  std::string value;
  if (!arguments[placeholder.index].AppendTo(value, placeholder.format)) return false;
  const std::size_t padding = placeholder.width > value.size() ? placeholder.width - value.size() : 0;
  if (!placeholder.leftAligned) out.append(padding, ' ');
  out += value;
  if (placeholder.leftAligned) out.append(padding, ' ');
  return true;
}

}  // namespace

bool FormatArgument::AppendTo(std::string& out, std::string_view format) const {
  // Text takes no format, as numbers' formats mean nothing to it.
  if (kind_ == Kind::Text) {
    out += text_;
    return true;
  }
  const std::optional<NumberLayout> layout = ReadNumberFormat(format);
  // The format is checked before the value, so a malformed one fails even for NaN or infinity.
  if (!layout || (layout->wholeNumbersOnly && kind_ != Kind::Integer)) return false;
  if (kind_ == Kind::Integer) {
    // An integer without a format takes the layout's defaults: at least one digit, no grouping, no
    // decimals.
    out += LaidOut(IntegerDigits(negative_, magnitude_), *layout);
  } else if (!std::isfinite(number_)) {
    out += NonFiniteName(number_);
  } else if (layout->shortest) {
    // Narrowing back to float matters: 0.1f shows as "0.1", while the same value as a double needs
    // "0.10000000149011612".
    out += kind_ == Kind::Float ? ShortestText(static_cast<float>(number_)) : ShortestText(number_);
  } else {
    out += LaidOut(FixedDigits(number_, layout->maxDecimals), *layout);
  }
  return true;
}

std::string FormatTextWith(std::string_view pattern, std::span<const FormatArgument> arguments) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t at = 0; at < pattern.size();) {
    const char c = pattern[at];
    // Doubled braces are tested before placeholders, so "{{0}}" shows "{0}", and "{{{0}}}" shows
    // the argument in braces.
    const bool escaped = (c == '{' || c == '}') && at + 1 < pattern.size() && pattern[at + 1] == c;
    if (escaped) {
      out += c;
      at += 2;
      continue;
    }
    if (c == '{') {
      const std::optional<Placeholder> placeholder = ReadPlaceholder(pattern, at);
      if (placeholder && AppendPlaceholder(out, *placeholder, arguments)) {
        at += placeholder->length;
        continue;
      }
    }
    // A '{' that opened no usable placeholder and a lone '}' land here as ordinary characters.
    // Only one character is passed, so in "{x {0}" the later placeholder is still filled.
    out += c;
    ++at;
  }
  return out;
}

}  // namespace engine
