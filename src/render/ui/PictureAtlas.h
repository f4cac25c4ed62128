#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/ui/PixelRect.h"

namespace render {

// Where a picture lies: a page of the atlas and its rect there in fractions
// (min is the top left).
struct AtlasSpot {
  int page = 0;
  engine::PixelRect uv;
};

// The interface's pictures packed into a few RGBA pages, so a whole
// interface draws from one texture. Pictures are packed as they are first
// drawn and stay; each has its edge texels repeated around it, so filtering
// never reads a neighbour. A picture too big for a page is halved until it
// fits. A picture of one colour takes no room: it draws from the white spot
// in its colour.
class PictureAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kBorder = 2;

  struct Page {
    std::vector<std::uint8_t> rgba;  // kPageSize^2 * 4, first row at the top
    // Set when a picture is packed; whoever uploads the page clears it.
    bool changed = true;
  };

  PictureAtlas();

  // Packs the picture on first sight.
  AtlasSpot Place(const std::shared_ptr<const engine::Picture>& picture);
  // A spot of white texels, for images with no picture.
  static AtlasSpot White();
  static bool HasPixels(const engine::Picture& picture);

  std::vector<Page>& Pages() { return pages_; }
  const std::vector<Page>& Pages() const { return pages_; }

 private:
  struct Shelf {
    int x = 0;
    int y = 0;
    int height = 0;
  };
  AtlasSpot Pack(const engine::Picture& picture);
  void Copy(const std::vector<std::uint8_t>& rgba, int width, int height, int page, int x, int y);
  void AddPage();

  std::vector<Page> pages_;
  std::vector<Shelf> shelves_;  // the open shelf of each page
  std::map<const engine::Picture*, AtlasSpot> spots_;
  std::vector<std::shared_ptr<const engine::Picture>> kept_;  // so no key outlives its picture
};

}  // namespace render
