/*
 * Turns a font's bytes into one distance-field texture and a sorted glyph table. The constructor
 * parses the font, fixes the scale and then rasterises everything once; afterwards lookups only
 * read. Kerning still asks the parsed font, so its bytes are kept as long as the atlas.
 */
#include "render/ui/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace render {

namespace {

constexpr int kAtlasWidth = 1024;
// Glyph() falls back to this, so it has to stay among the code points listed below.
constexpr int kReplacement = '?';
// Beyond printable ASCII, what the game's texts use.
constexpr int kExtraCodepoints[] = {0xB7, 0xD7, 0x2026, 0x2605};

std::vector<int> AtlasCodepoints() {
  std::vector<int> codepoints;
  for (int c = 32; c < 127; ++c) codepoints.push_back(c);
  codepoints.insert(codepoints.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
  return codepoints;
}

}  // namespace

// info points into bytes, so the two live together and bytes must not change once the font is
// initialised.
struct FontAtlas::Font {
  std::vector<std::uint8_t> bytes;
  stbtt_fontinfo info{};
};

std::vector<std::uint8_t> ReadFontFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw FontError("font file " + path + " cannot be read (Debian's fonts-dejavu-core installs it)");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw FontError("font file " + path + " could not be read to its end");
  return bytes;
}

FontAtlas::FontAtlas(std::vector<std::uint8_t> fontBytes) : font_(std::make_unique<Font>()) {
  font_->bytes = std::move(fontBytes);
  const unsigned char* data = font_->bytes.data();
  // An empty file has nothing to read, so it takes the same -1 that stb_truetype gives for bytes
  // that are no font.
  const int offset = font_->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || stbtt_InitFont(&font_->info, data, offset) == 0)
    throw FontError("the font file holds no font stb_truetype can read");
  // Fits ascent minus descent to kBaseSize: 1900 and -500 font units give a scale of 0.02, so 38
  // and -10 pixels.
  scale_ = stbtt_ScaleForPixelHeight(&font_->info, kBaseSize);
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * scale_;
  descent_ = static_cast<float>(descent) * scale_;
  lineGap_ = static_cast<float>(lineGap) * scale_;
  Rasterise();
}

FontAtlas::~FontAtlas() = default;

// Works in two passes, because uv fractions need the final height, which is known only once every
// field has its spot. Needs scale_ set.
void FontAtlas::Rasterise() {
  struct Field {
    AtlasGlyph glyph;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> texels;
  };
  std::vector<Field> fields;
  for (const int codepoint : AtlasCodepoints()) {
    // A letter the face lacks is left to the replacement.
    if (codepoint != ' ' && stbtt_FindGlyphIndex(&font_->info, codepoint) == 0) continue;
    Field field;
    field.glyph.codepoint = codepoint;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&font_->info, codepoint, &advance, &bearing);
    field.glyph.advance = static_cast<float>(advance) * scale_;
    int xoff = 0;
    int yoff = 0;
    // The outline is 128 and each pixel outwards takes off 16, so the field reaches 0 just at the
    // 8 pixels of padding.
    unsigned char* sdf = stbtt_GetCodepointSDF(&font_->info, scale_, codepoint, kPadding, 128,
                                               kDistanceStep, &field.width, &field.height, &xoff, &yoff);
    // A space has no outline and yields null; it keeps its advance and a field of zero size.
    if (sdf != nullptr) {
      field.texels.assign(sdf, sdf + field.width * field.height);
      stbtt_FreeSDF(sdf, nullptr);
      field.glyph.box = {{static_cast<float>(xoff), static_cast<float>(yoff)},
                         {static_cast<float>(xoff + field.width), static_cast<float>(yoff + field.height)}};
    }
    fields.push_back(std::move(field));
  }

  // Shelves, left to right and then down; a texel of space between fields
  // keeps filtering from reading a neighbour.
  struct Spot {
    int x, y;
  };
  std::vector<Spot> spots;
  int x = 1;
  int y = 1;
  int shelf = 0;
  for (const Field& field : fields) {
    // At x = 1000 a field 30 wide would need 1031 texels, so it starts a new shelf below the
    // tallest field of this one.
    if (x + field.width + 1 > kAtlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    spots.push_back({x, y});
    x += field.width + 1;
    shelf = std::max(shelf, field.height);
  }
  width_ = kAtlasWidth;
  // Rounds up to a multiple of 4: y = 400 with a shelf of 50 needs 451 rows and gets 452.
  height_ = (y + shelf + 1 + 3) / 4 * 4;
  texels_.assign(static_cast<std::size_t>(width_) * height_, 0);

  glyphs_.clear();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    const Spot spot = spots[i];
    for (int row = 0; row < field.height; ++row) {
      std::copy_n(field.texels.begin() + row * field.width, field.width,
                  texels_.begin() + (spot.y + row) * width_ + spot.x);
    }
    AtlasGlyph glyph = field.glyph;
    const auto w = static_cast<float>(width_);
    const auto h = static_cast<float>(height_);
    glyph.uv = {{static_cast<float>(spot.x) / w, static_cast<float>(spot.y) / h},
                {static_cast<float>(spot.x + field.width) / w, static_cast<float>(spot.y + field.height) / h}};
    glyphs_.push_back(glyph);
  }
  // Glyph() searches by halves and depends on this order.
  std::sort(glyphs_.begin(), glyphs_.end(),
            [](const AtlasGlyph& a, const AtlasGlyph& b) { return a.codepoint < b.codepoint; });
}

const AtlasGlyph& FontAtlas::Glyph(int codepoint) const {
  const auto byCodepoint = [](const AtlasGlyph& glyph, int c) { return glyph.codepoint < c; };
  auto found = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint, byCodepoint);
  // lower_bound stops at the next higher code point when the wanted one is absent, hence the
  // equality check. The reference returned points into glyphs_ and lasts as long as the atlas.
  if (found == glyphs_.end() || found->codepoint != codepoint)
    found = std::lower_bound(glyphs_.begin(), glyphs_.end(), kReplacement, byCodepoint);
  return *found;
}

// Takes the code points as given, without the replacement Glyph() makes; text of another size has
// to scale the result.
float FontAtlas::Kerning(int first, int second) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, first, second)) * scale_;
}

}  // namespace render
