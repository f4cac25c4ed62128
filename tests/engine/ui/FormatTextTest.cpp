/*
 * Passes patterns and arguments to FormatText and compares the returned strings with exact
 * expected text. Each test builds a list of pairs, so the formatting is done before ExpectAll
 * walks the list and compares. The rows go from common game labels through integers, fixed
 * decimals and plain floats to escapes, widths and broken placeholders. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/FormatText.h"

namespace engine {
namespace {

struct Case {
  std::string formatted;
  std::string expected;
};

// A mismatch does not stop the loop, so one run reports each bad row; the printed index counts
// from 0.
void ExpectAll(const std::vector<Case>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].formatted, cases[i].expected) << "case " << i;
  }
}

TEST(FormatText, GamePatterns) {
  ExpectAll({
      {FormatText("x{0}", 5), "x5"},
      {FormatText("Lv.{0}", 12), "Lv.12"},
      {FormatText("+{0} Gold!", 250), "+250 Gold!"},
      {FormatText("Time: {0}:{1:00}", 3, 7), "Time: 3:07"},
      {FormatText("Time: {0}:{1:00}", 12, 45), "Time: 12:45"},
      {FormatText("Time: {0}:{1:00}", 0, 0), "Time: 0:00"},
      {FormatText("LV.{0}", 3), "LV.3"},
  });
}

// Zero padding counts digits and not the sign, so -5 in "00" gives "-05". The lowest int64 has no
// positive counterpart in its own type, and the highest uint64 would turn negative in a signed
// one.
TEST(FormatText, WholeNumbers) {
  ExpectAll({
      {FormatText("{0:00}", 123), "123"},
      {FormatText("{0:00}", -5), "-05"},
      {FormatText("{0:000}", 0), "000"},
      {FormatText("{0:D3}", 7), "007"},
      {FormatText("{0:N0}", 1234567), "1,234,567"},
      {FormatText("{0:N0}", -1234), "-1,234"},
      {FormatText("{0:N0}", 999), "999"},
      {FormatText("{0:#,##0}", 1000000), "1,000,000"},
      {FormatText("{0:0.0}", 7), "7.0"},
      // Every '0' from the first one on shows a digit, as in the decimals.
      {FormatText("{0:0#}", 5), "05"},
      {FormatText("{0:0##}", 5), "005"},
      {FormatText("{0:#0#}", 5), "05"},
      {FormatText("{0:D0}", 0), "0"},
      {FormatText("{0:D0}", 42), "42"},
      {FormatText("{0:000000000000}", -5), "-000000000005"},
      {FormatText("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {FormatText("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
  });
}

// 2.25, 2.5 and 0.125 are exact in binary and so true halves; rounding to even would give 2.2, 2
// and 0.12. Rounding up can also add a digit, as 9.96 becomes 10.0.
TEST(FormatText, FixedDecimalsRoundHalvesAwayFromZero) {
  ExpectAll({
      {FormatText("{0:0.0}", 2.25f), "2.3"},
      {FormatText("{0:0}", 2.5f), "3"},
      {FormatText("{0:0}", -2.5), "-3"},
      {FormatText("{0:0.00}", 0.125), "0.13"},
      // The double nearest 1.005 lies below it.
      {FormatText("{0:0.00}", 1.005), "1.00"},
      {FormatText("{0:0.0}", 9.96f), "10.0"},
      {FormatText("{0:0.0}", 99.96), "100.0"},
      // No minus sign on a value that shows as zero.
      {FormatText("{0:0.0}", -0.04f), "0.0"},
      {FormatText("{0:F1}", 3.14159), "3.1"},
      {FormatText("{0:F}", 2.0f), "2.00"},
      {FormatText("{0:N2}", 1234.5f), "1,234.50"},
      {FormatText("{0:N0}", 1234.5), "1,235"},
      {FormatText("{0:0.##}", 1.5f), "1.5"},
      {FormatText("{0:0.##}", 2.0f), "2"},
      {FormatText("{0:#.##}", 0.5), ".5"},
      {FormatText("{0:0}", 1e20), "100000000000000000000"},
  });
}

// A float has to be shortened at its own precision: widened to double first, 0.1f would need many
// more digits to read back. NaN and the infinities ignore the pattern.
TEST(FormatText, PlainFloatsTakeTheFewestDigitsThatReadBack) {
  ExpectAll({
      {FormatText("{0}", 0.1f), "0.1"},
      {FormatText("{0}", 2.5f), "2.5"},
      {FormatText("{0}", 100.0f), "100"},
      {FormatText("{0}", -0.0f), "0"},
      {FormatText("{0}", 1e20f), "1E+20"},
      {FormatText("{0}", 1.5e-7f), "1.5E-07"},
      {FormatText("{0}", 0.00012f), "0.00012"},
      {FormatText("{0}", 1.0 / 3.0), "0.3333333333333333"},
      {FormatText("{0}", std::numeric_limits<float>::quiet_NaN()), "NaN"},
      {FormatText("{0:0.0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
  });
}

// Braces pair up from the left: "{{{0}}}" reads as an escaped brace, the placeholder, then another
// escaped brace. A width is a minimum, so 12345 in width 2 is not cut, and a negative width pads
// on the right.
TEST(FormatText, TextEscapesAndWidths) {
  ExpectAll({
      {FormatText("{0} and {1}", "salt", std::string("pepper")), "salt and pepper"},
      {FormatText("{1} {0} {1}", "a", "b"), "b a b"},
      {FormatText("{0:00}", "ab"), "ab"},
      {FormatText("{0}", true), "True"},
      {FormatText("[{0,5}]", 42), "[   42]"},
      {FormatText("[{0,-5}]", 42), "[42   ]"},
      {FormatText("[{0,2}]", 12345), "[12345]"},
      {FormatText("{{0}}", 5), "{0}"},
      {FormatText("{{{0}}}", 5), "{5}"},
      {FormatText("}}{{"), "}{"},
  });
}

// A rejected placeholder is copied out whole, format and width included. The twenty-digit index is
// beyond 64 bits and must not wrap round to a valid argument.
TEST(FormatText, MalformedOrMissingPlaceholdersStayAsWritten) {
  ExpectAll({
      {FormatText("{1}", 5), "{1}"},
      {FormatText("x{0}"), "x{0}"},
      {FormatText("Lv.{0", 5), "Lv.{0"},
      {FormatText("{abc}", 5), "{abc}"},
      {FormatText("{}", 5), "{}"},
      {FormatText("{ 0}", 5), "{ 0}"},
      {FormatText("a}b", 5), "a}b"},
      {FormatText("{", 5), "{"},
      {FormatText("{0:X}", 5), "{0:X}"},
      {FormatText("{0:D2}", 1.5f), "{0:D2}"},
      {FormatText("{0:0,}", 5), "{0:0,}"},
      {FormatText("{0:0.0.0}", 5), "{0:0.0.0}"},
      {FormatText("{0:N100}", 5), "{0:N100}"},
      {FormatText("{0,}", 5), "{0,}"},
      {FormatText("{0,99999999}", 5), "{0,99999999}"},
      {FormatText("{99999999999999999999}", 5), "{99999999999999999999}"},
      {FormatText("{0:0{1} }", 5), "{0:0{1} }"},
      // A bad placeholder leaves the good ones around it working.
      {FormatText("{0}{x}{0}", 1), "1{x}1"},
  });
}

}  // namespace
}  // namespace engine
