/*
 * Turns a label's text into glyph rectangles: the bytes are decoded to code points, split into
 * lines, measured at the atlas's base size, then placed by walking a pen along each baseline.
 * Alignment comes down to one choice of side per axis. Measuring and placing must add the same
 * advances and kerning, or centred and right-aligned lines would drift.
 */
#include "render/ui/TextLayout.h"

#include <algorithm>

namespace render {

namespace {

constexpr int kMalformed = 0xFFFD;

enum class Side { Low, Middle, High };

// The alignment's side along x and along y (Low: left, bottom).
Side HorizontalSide(engine::TextAlignment alignment) {
  // Alignments are numbered in rows of three from the top left: 5 gives 5 % 3 = 2, right, and 5 /
  // 3 = 1, middle.
  switch (static_cast<int>(alignment) % 3) {
    case 0: return Side::Low;
    case 1: return Side::Middle;
    default: return Side::High;
  }
}

Side VerticalSide(engine::TextAlignment alignment) {
  switch (static_cast<int>(alignment) / 3) {
    case 0: return Side::High;
    case 1: return Side::Middle;
    default: return Side::Low;
  }
}

// Gives the low end of the extent. One too long for the range overhangs: in the middle of 0 to
// 100, 140 starts at -20.
float Place(Side side, float low, float high, float extent) {
  switch (side) {
    case Side::Low: return low;
    case Side::Middle: return (low + high - extent) * 0.5f;
    case Side::High: return high - extent;
  }
  return low;
}

std::vector<std::vector<int>> SplitLines(const std::vector<int>& codepoints) {
  // Starting with one line means empty text still has a line, so the count less one cannot go
  // below zero.
  std::vector<std::vector<int>> lines(1);
  for (const int c : codepoints) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back().push_back(c);
    }
  }
  return lines;
}

float LineWidth(const FontAtlas& atlas, const std::vector<int>& line) {
  float width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    width += atlas.Glyph(line[i]).advance;
    if (i + 1 < line.size()) width += atlas.Kerning(line[i], line[i + 1]);
  }
  return width;
}

// The length of the sequence a lead byte starts, 0 for a byte no sequence
// starts with.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 pass 0x10FFFF.
  if ((lead & 0xE0) == 0xC0) return lead >= 0xC2 ? 2 : 0;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return lead <= 0xF4 ? 4 : 0;
  return 0;
}

}  // namespace

std::vector<int> DecodeUtf8(std::string_view text) {
  // Both tables are indexed by sequence length; entry 0 is for a bad lead byte.
  static constexpr int kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr int kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  std::vector<int> codepoints;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = SequenceLength(lead);
    int codepoint = lead & kLeadMasks[length];
    bool whole = length > 0 && at + static_cast<std::size_t>(length) <= text.size();
    for (int i = 1; whole && i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
      whole = (next & 0xC0) == 0x80;
      // Each continuation byte adds six bits: E2 82 AC goes 2, 130, 8364.
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, numbers past the Unicode range and surrogate halves.
    whole = whole && codepoint >= kSmallest[length] && codepoint <= 0x10FFFF &&
            !(codepoint >= 0xD800 && codepoint <= 0xDFFF);
    codepoints.push_back(whole ? codepoint : kMalformed);
    // A bad sequence costs one byte, so E2 41 gives the replacement and then A.
    at += whole ? static_cast<std::size_t>(length) : 1;
  }
  return codepoints;
}

TextBlock LayOutText(const FontAtlas& atlas, std::string_view text, float fontSize, engine::TextAlignment alignment,
                     const engine::PixelRect& rect) {
  TextBlock block;
  const float scale = fontSize / FontAtlas::kBaseSize;
  const float ascent = atlas.Ascent() * scale;
  const float descent = atlas.Descent() * scale;
  const float lineHeight = (atlas.Ascent() - atlas.Descent() + atlas.LineGap()) * scale;
  const std::vector<std::vector<int>> lines = SplitLines(DecodeUtf8(text));
  // The line gap counts between lines, not after the last one.
  const float height = ascent - descent + lineHeight * static_cast<float>(lines.size() - 1);
  const float top = Place(VerticalSide(alignment), rect.min.y, rect.max.y, height) + height;
  const Side horizontal = HorizontalSide(alignment);

  // Starts inside out in x so that the first line sets both ends.
  block.bounds = {{rect.max.x, top - height}, {rect.min.x, top}};
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::vector<int>& line = lines[row];
    const float width = LineWidth(atlas, line) * scale;
    float pen = Place(horizontal, rect.min.x, rect.max.x, width);
    block.bounds.min.x = std::min(block.bounds.min.x, pen);
    block.bounds.max.x = std::max(block.bounds.max.x, pen + width);
    const float baseline = top - ascent - lineHeight * static_cast<float>(row);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const AtlasGlyph& glyph = atlas.Glyph(line[i]);
      // A glyph with no width draws nothing but still moves the pen.
      if (glyph.box.Size().x > 0) {
        // The atlas measures down from the baseline; the interface goes up.
        block.glyphs.push_back({{{pen + glyph.box.min.x * scale, baseline - glyph.box.max.y * scale},
                                 {pen + glyph.box.max.x * scale, baseline - glyph.box.min.y * scale}},
                                glyph.uv});
      }
      pen += glyph.advance * scale;
      if (i + 1 < line.size()) pen += atlas.Kerning(line[i], line[i + 1]) * scale;
    }
  }
  return block;
}

}  // namespace render
