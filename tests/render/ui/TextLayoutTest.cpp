/*
 * Text is laid out in a fixed rect with the shared test font, and the resulting bounds and glyph
 * rects are compared with the alignment, font size and font metrics. Further tests cover what the
 * layout rests on: turning UTF-8 into code points, and an atlas that holds a distance field for
 * each letter. Most expectations are relations between two layouts or between a layout and the
 * font's own metrics, so they do not hard-code the font's measurements.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/ui/FontFixture.h"
#include "render/ui/TextLayout.h"

namespace render::testing {
namespace {

using engine::PixelRect;
using engine::TextAlignment;

// The rect is 300 x 60 around the origin, so a centred block has its centre at zero on both axes.
constexpr PixelRect kRect{{-150, -30}, {150, 30}};

TEST(TextLayout, SitsWhereTheAlignmentSays) {
  // -1: at the rect's low side (left, bottom), 0: centred, 1: at the high side.
  struct Case {
    TextAlignment alignment;
    int across;
    int up;
  };
  const Case cases[] = {
      {TextAlignment::UpperLeft, -1, 1},    {TextAlignment::UpperCenter, 0, 1},  {TextAlignment::UpperRight, 1, 1},
      {TextAlignment::MiddleLeft, -1, 0},   {TextAlignment::MiddleCenter, 0, 0}, {TextAlignment::MiddleRight, 1, 0},
      {TextAlignment::LowerLeft, -1, -1},   {TextAlignment::LowerCenter, 0, -1}, {TextAlignment::LowerRight, 1, -1},
  };
  // Gives how far the block is from where it should be, so zero is right in each case: the gap at
  // the low side, the gap at the high side, or the distance between the two centres. For a block
  // from -20 to 30 in a rect from -150 to 150, the centred case gives (-20 + 30 + 150 - 150) / 2 =
  // 5.
  const auto side = [](int which, float low, float high, float min, float max) {
    return which < 0 ? min - low : which > 0 ? max - high : (min + max - low - high) / 2;
  };
  for (const Case& c : cases) {
    const TextBlock block = LayOutText(TestFont(), "123", 36, c.alignment, kRect);
    const PixelRect& b = block.bounds;
    EXPECT_NEAR(side(c.across, kRect.min.x, kRect.max.x, b.min.x, b.max.x), 0, 0.01f) << static_cast<int>(c.alignment);
    EXPECT_NEAR(side(c.up, kRect.min.y, kRect.max.y, b.min.y, b.max.y), 0, 0.01f) << static_cast<int>(c.alignment);
    ASSERT_EQ(block.glyphs.size(), 3u);
    // The ink lies within the advances, padding aside.
    for (const PlacedGlyph& glyph : block.glyphs) {
      // Glyph rects include the padding of the distance field, so they may stick out of the bounds
      // by that much. The padding is in atlas texels, and 36 / 48 = 0.75 brings it to this font
      // size; the extra 1 is slack.
      EXPECT_GE(glyph.rect.min.x, b.min.x - 36.0f / 48 * FontAtlas::kPadding - 1);
      EXPECT_LE(glyph.rect.max.x, b.max.x + 36.0f / 48 * FontAtlas::kPadding + 1);
    }
  }
}

// Layout is linear in the font size: doubling 20 to 40 doubles both width and height of the same
// text.
TEST(TextLayout, ScalesWithTheFontSizeAndBreaksOnlyAtNewlines) {
  const TextBlock small = LayOutText(TestFont(), "Gold", 20, TextAlignment::MiddleCenter, kRect);
  const TextBlock large = LayOutText(TestFont(), "Gold", 40, TextAlignment::MiddleCenter, kRect);
  EXPECT_NEAR(large.bounds.Size().x, 2 * small.bounds.Size().x, 0.01f);
  EXPECT_NEAR(large.bounds.Size().y, 2 * small.bounds.Size().y, 0.01f);

  // Too long for the rect: one line running past both sides, still centred.
  const TextBlock longLine = LayOutText(TestFont(), std::string(40, 'W'), 36, TextAlignment::MiddleCenter, kRect);
  EXPECT_GT(longLine.bounds.Size().x, kRect.Size().x);
  EXPECT_NEAR(longLine.bounds.Center().x, 0, 0.01f);
  // The height depends on the font size and the number of lines, not on the letters. At 36 it must
  // be 36 / 20 = 1.8 times that of the small text; a wrapped line would make it taller.
  EXPECT_NEAR(longLine.bounds.Size().y, small.bounds.Size().y * 36 / 20, 0.01f);

  const TextBlock twoLines = LayOutText(TestFont(), "Bag\nFull", 36, TextAlignment::UpperLeft, kRect);
  // The distance between two baselines, scaled from the atlas's size to 36. A second line adds
  // just this to the height of one.
  const float lineHeight = (TestFont().Ascent() - TestFont().Descent() + TestFont().LineGap()) * 36 / 48;
  EXPECT_NEAR(twoLines.bounds.Size().y, longLine.bounds.Size().y + lineHeight, 0.01f);
  // Three letters and four make seven, as the newline leaves no glyph. Index 3 is therefore the
  // "F" that starts the second line, below the "B" at index 0 and at about the same left edge.
  ASSERT_EQ(twoLines.glyphs.size(), 7u);
  EXPECT_LT(twoLines.glyphs[3].rect.max.y, twoLines.glyphs[0].rect.min.y + 1);
  EXPECT_NEAR(twoLines.glyphs[3].rect.min.x, twoLines.glyphs[0].rect.min.x, 4);
}

// The space is missing from the glyphs but not from the width: the two blocks differ by its
// advance alone, scaled by 36 / 48.
TEST(TextLayout, SpacesAdvanceWithoutInk) {
  const TextBlock spaced = LayOutText(TestFont(), "1 1", 36, TextAlignment::MiddleLeft, kRect);
  const TextBlock tight = LayOutText(TestFont(), "11", 36, TextAlignment::MiddleLeft, kRect);
  ASSERT_EQ(spaced.glyphs.size(), 2u);
  EXPECT_NEAR(spaced.bounds.Size().x - tight.bounds.Size().x, TestFont().Glyph(' ').advance * 36 / 48, 0.01f);
}

// Malformed input does not stop the decoding. Each bad byte gives one U+FFFD, so the overlong pair
// gives two and the surrogate's three bytes give three, and the "x" after a stray byte still comes
// through.
TEST(Utf8, DecodesTextAndReplacesWhatIsNot) {
  struct Case {
    std::string text;
    std::vector<int> codepoints;
  };
  const Case cases[] = {
      {"A1", {'A', '1'}},
      {"\xC3\x97", {0xD7}},                       // two bytes
      {"\xE2\x80\xA6", {0x2026}},                 // three
      {"\xF0\x9F\x8C\xBE", {0x1F33E}},            // four
      {"\xC3", {0xFFFD}},                         // cut short
      {"\xC0\x80", {0xFFFD, 0xFFFD}},             // overlong
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}, // a surrogate
      {"\x80x", {0xFFFD, 'x'}},                   // a stray continuation
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.codepoints) << c.text;
}

TEST(FontAtlas, HoldsADistanceFieldPerLetter) {
  const FontAtlas& atlas = TestFont();
  ASSERT_EQ(atlas.Texels().size(), static_cast<std::size_t>(atlas.Width()) * atlas.Height());
  // Inside the stem of an "l" reads more than the outline, its padding less.
  const AtlasGlyph& l = atlas.Glyph('l');
  // Reads the texel under coordinates from 0 to 1, with row zero at v = 0.
  const auto texel = [&](float u, float v) {
    const int x = static_cast<int>(u * static_cast<float>(atlas.Width()));
    const int y = static_cast<int>(v * static_cast<float>(atlas.Height()));
    return atlas.Texels()[static_cast<std::size_t>(y) * atlas.Width() + x];
  };
  EXPECT_GT(texel(l.uv.Center().x, l.uv.Center().y), 150);
  // Half a texel in from the left edge lands in the glyph's first column, which is padding and far
  // from the outline, so its value is low.
  EXPECT_LT(texel(l.uv.min.x + 0.5f / atlas.Width(), l.uv.Center().y), 60);
  // A letter it lacks reads as the replacement.
  EXPECT_EQ(&atlas.Glyph(0x4E00), &atlas.Glyph('?'));
}

TEST(FontAtlas, RefusesWhatIsNoFontWithItsPath) {
  // The exception is caught by hand because its message is checked as well as its type. FAIL ends
  // the test if nothing was thrown.
  try {
    ReadFontFile("/nowhere/Missing.ttf");
    FAIL();
  } catch (const FontError& error) {
    EXPECT_NE(std::string(error.what()).find("/nowhere/Missing.ttf"), std::string::npos);
  }
  // Both an empty buffer and 64 bytes that are no font must throw from the constructor, so that no
  // half-built atlas is left to use.
  EXPECT_THROW(FontAtlas({}), FontError);
  EXPECT_THROW(FontAtlas(std::vector<std::uint8_t>(64, 7)), FontError);
}

}  // namespace
}  // namespace render::testing
