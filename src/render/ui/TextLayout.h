#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/PixelRect.h"
#include "engine/ui/TextLabel.h"
#include "render/ui/FontAtlas.h"

namespace render {

// One letter placed in a label's own pixels (y up) and where its distance
// field lies in the font atlas (min is the top left there).
struct PlacedGlyph {
  engine::PixelRect rect;
  engine::PixelRect uv;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  // Around the lines' advances, from the top of the first line to the
  // bottom of the last.
  engine::PixelRect bounds;
};

// Lays out a label's text in its rect: one line per "\n", aligned as the
// label says; a line longer than the rect runs past it rather than being
// cut or wrapped. Text is UTF-8; a byte sequence that is not, or a letter
// the atlas lacks, shows as the atlas's replacement.
TextBlock LayOutText(const FontAtlas& atlas, std::string_view text, float fontSize, engine::TextAlignment alignment,
                     const engine::PixelRect& rect);

// The code points of UTF-8 text; each malformed byte gives U+FFFD.
std::vector<int> DecodeUtf8(std::string_view text);

}  // namespace render
