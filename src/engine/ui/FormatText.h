#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One value for a text pattern: a whole number, a float, a double or text.
class FormatArgument {
 public:
  template <std::integral T>
  requires(!std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArgument(T value)  // NOLINT: numbers convert
      : kind_(Kind::Integer), negative_(IsNegative(value)), magnitude_(Magnitude(value)) {}
  FormatArgument(float value) : kind_(Kind::Float), number_(value) {}                             // NOLINT
  FormatArgument(double value) : kind_(Kind::Double), number_(value) {}                           // NOLINT
  FormatArgument(bool value) : kind_(Kind::Text), text_(value ? "True" : "False") {}              // NOLINT
  FormatArgument(char value) : kind_(Kind::Text), text_(1, value) {}                              // NOLINT
  FormatArgument(const char* value) : kind_(Kind::Text), text_(value != nullptr ? value : "") {}  // NOLINT
  FormatArgument(std::string_view value) : kind_(Kind::Text), text_(value) {}                     // NOLINT
  FormatArgument(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}               // NOLINT

  // Appends the value laid out by a format ("", "00", "0.0", "N0", "F2",
  // "D3", "#,##0.##"); false, appending nothing, for a format it does not
  // know.
  bool AppendTo(std::string& out, std::string_view format) const;

 private:
  enum class Kind { Integer, Float, Double, Text };

  template <class T>
  static bool IsNegative(T value) {
    if constexpr (std::is_signed_v<T>) return value < 0;
    return false;
  }
  template <class T>
  static std::uint64_t Magnitude(T value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Two's complement negation reaches the magnitude of the most negative
    // value too.
    return IsNegative(value) ? ~bits + 1 : bits;
  }

  Kind kind_;
  bool negative_ = false;
  std::uint64_t magnitude_ = 0;
  double number_ = 0;
  std::string text_;
};

// Fills "{index[,width][:format]}" placeholders with arguments; "{{" and
// "}}" stand for single braces. A placeholder that is malformed, names a
// missing argument or asks for an unknown format stays as it is written.
std::string FormatTextWith(std::string_view pattern, std::span<const FormatArgument> arguments);

// FormatText("Time: {0}:{1:00}", minutes, seconds) gives "Time: 3:07".
template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
  const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
  return FormatTextWith(pattern, arguments);
}

}  // namespace engine
