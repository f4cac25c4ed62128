#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/PixelRect.h"

namespace render {

// A font that cannot be had: a missing or unreadable file, or bytes that are
// no font.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The interface's face: Debian's fonts-dejavu-core puts it here.
inline constexpr const char* kInterfaceFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The font's bytes from a path; the browser build packs the file under the
// same path.
std::vector<std::uint8_t> ReadFontFile(const std::string& path);

// One glyph of the atlas, measured at the atlas's base size in pixels with
// y down from the baseline, as the font file has it.
struct AtlasGlyph {
  int codepoint = 0;
  float advance = 0;
  // The box of the distance field around the glyph, padding included.
  engine::PixelRect box;
  // Where that box lies in the atlas, in fractions; min is the top left.
  engine::PixelRect uv;
};

// Signed distances to the outlines of the printable ASCII glyphs (and a few
// more the game writes), one byte a texel, rasterised once at a base size:
// text of any size samples it, so labels stay sharp at 1080 x 1920 and an
// outline around the letters costs nothing more. A texel reads 0.5 on the
// outline, more inside, and falls by `DistancePerPixel()` each base-size
// pixel outwards.
class FontAtlas {
 public:
  static constexpr float kBaseSize = 48;
  static constexpr int kPadding = 8;
  // Texel steps per base-size pixel: the field spans the padding.
  static constexpr float kDistanceStep = 128.0f / kPadding;

  // Throws FontError for bytes that are no font.
  explicit FontAtlas(std::vector<std::uint8_t> fontBytes);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Width * Height bytes, first row at the top.
  const std::vector<std::uint8_t>& Texels() const { return texels_; }

  // The glyph for a code point, or the replacement's for one the atlas lacks.
  const AtlasGlyph& Glyph(int codepoint) const;
  // Base-size pixels added between the two (negative to pull them together).
  float Kerning(int first, int second) const;
  // Above and below the baseline (descent negative), and the gap between lines.
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float LineGap() const { return lineGap_; }
  static constexpr float DistancePerPixel() { return kDistanceStep / 255.0f; }

 private:
  struct Font;
  void Rasterise();

  std::unique_ptr<Font> font_;
  float scale_ = 1;
  float ascent_ = 0;
  float descent_ = 0;
  float lineGap_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> texels_;
  std::vector<AtlasGlyph> glyphs_;  // by code point
};

}  // namespace render
