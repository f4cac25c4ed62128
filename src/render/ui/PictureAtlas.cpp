/*
 * Packs pictures into square pages from left to right along shelves, starting a new shelf below
 * when a row is full and a new page when the height runs out. Place looks a picture up by address
 * and packs it if it is new; Pack shrinks it, finds room and has Copy write the texels with their
 * border. Only the last page takes new pictures, and a spot once given out does not move.
 */
#include "render/ui/PictureAtlas.h"

#include <algorithm>

namespace render {

namespace {

constexpr int kWhiteSize = 4;
constexpr int kRoom = PictureAtlas::kPageSize - 2 * PictureAtlas::kBorder;

struct Pixels {
  std::vector<std::uint8_t> rgba;
  int width = 0;
  int height = 0;
};

// Each texel the average of a 2 x 2 block (an odd last row or column on
// its own).
Pixels Halved(const Pixels& from) {
  Pixels half{{}, std::max(1, from.width / 2), std::max(1, from.height / 2)};
  half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      for (int channel = 0; channel < 4; ++channel) {
        int sum = 0;
        int count = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            // Clamping repeats the last texel when a side is only 1 long, so the block still has
            // four samples.
            const int sx = std::min(2 * x + dx, from.width - 1);
            const int sy = std::min(2 * y + dy, from.height - 1);
            sum += from.rgba[(static_cast<std::size_t>(sy) * from.width + sx) * 4 + channel];
            ++count;
          }
        }
        // Adding half the count rounds to nearest: a sum of 6 gives (6 + 2) / 4 = 2, not 1.
        half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + channel] =
            static_cast<std::uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return half;
}

}  // namespace

PictureAtlas::PictureAtlas() {
  AddPage();
  // The first shelf begins beside the white block. The next picture's border may overwrite the
  // block's own border but not its 4 x 4 texels.
  shelves_[0] = {kWhiteSize, 0, kWhiteSize};
  Copy(std::vector<std::uint8_t>(kWhiteSize * kWhiteSize * 4, 255), kWhiteSize, kWhiteSize, 0, 0, 0);
}

AtlasSpot PictureAtlas::White() {
  // Two texels in from the corner, so filtering blends white with white.
  constexpr float centre = 0.5f * kWhiteSize / kPageSize;
  return {0, {{centre, centre}, {centre, centre}}};
}

bool PictureAtlas::HasPixels(const engine::Picture& picture) {
  return picture.pixels != nullptr && picture.width > 0 && picture.height > 0 &&
         picture.pixels->size() == static_cast<std::size_t>(picture.width) * picture.height * 4;
}

AtlasSpot PictureAtlas::Place(const std::shared_ptr<const engine::Picture>& picture) {
  // Not remembered, so a picture whose pixels arrive later is packed then.
  if (picture == nullptr || !HasPixels(*picture)) return White();
  const auto found = spots_.find(picture.get());
  if (found != spots_.end()) return found->second;
  const AtlasSpot spot = Pack(*picture);
  spots_.emplace(picture.get(), spot);
  kept_.push_back(picture);
  return spot;
}

AtlasSpot PictureAtlas::Pack(const engine::Picture& picture) {
  // Worked on as a copy, since halving replaces it: 3000 x 500 becomes 1500 x 250, then 750 x 125.
  Pixels pixels{*picture.pixels, picture.width, picture.height};
  while (pixels.width > kRoom || pixels.height > kRoom) pixels = Halved(pixels);
  const int width = pixels.width + 2 * kBorder;
  const int height = pixels.height + 2 * kBorder;

  const auto fits = [&](const Shelf& shelf) { return shelf.x + width <= kPageSize; };
  int page = static_cast<int>(pages_.size()) - 1;
  Shelf& shelf = shelves_[page];
  if (!fits(shelf)) shelf = {0, shelf.y + shelf.height, 0};
  if (shelf.y + height > kPageSize) {
    AddPage();
    ++page;
  }
  // Looked up again because AddPage can move the shelves in memory, leaving the earlier reference
  // dangling.
  Shelf& open = shelves_[page];
  const int x = open.x + kBorder;
  const int y = open.y + kBorder;
  Copy(pixels.rgba, pixels.width, pixels.height, page, x, y);
  open.x += width;
  open.height = std::max(open.height, height);

  const auto size = static_cast<float>(kPageSize);
  return {page,
          {{static_cast<float>(x) / size, static_cast<float>(y) / size},
           {static_cast<float>(x + pixels.width) / size, static_cast<float>(y + pixels.height) / size}}};
}

void PictureAtlas::Copy(const std::vector<std::uint8_t>& rgba, int width, int height, int page, int x, int y) {
  Page& target = pages_[page];
  // The border repeats the nearest edge texel.
  for (int row = -kBorder; row < height + kBorder; ++row) {
    const int ty = y + row;
    // The white block sits in the page's corner, so its border falls outside on two sides.
    if (ty < 0 || ty >= kPageSize) continue;
    const int sy = std::clamp(row, 0, height - 1);
    for (int column = -kBorder; column < width + kBorder; ++column) {
      const int tx = x + column;
      if (tx < 0 || tx >= kPageSize) continue;
      const int sx = std::clamp(column, 0, width - 1);
      std::copy_n(rgba.begin() + (static_cast<std::ptrdiff_t>(sy) * width + sx) * 4, 4,
                  target.rgba.begin() + (static_cast<std::ptrdiff_t>(ty) * kPageSize + tx) * 4);
    }
  }
  target.changed = true;
}

void PictureAtlas::AddPage() {
  // pages_ and shelves_ share their indices, so both grow together.
  pages_.push_back({std::vector<std::uint8_t>(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0), true});
  shelves_.push_back({});
}

}  // namespace render
