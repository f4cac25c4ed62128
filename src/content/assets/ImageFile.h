#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace content {

// Pictures are decoded to 4 bytes a pixel, so these keep one to 64 MiB and
// its file to what a phone game's biggest texture needs.
inline constexpr int kLargestImageSide = 4096;
inline constexpr std::uintmax_t kLargestImageFile = 16u * 1024u * 1024u;

// A PNG or JPEG decoded to RGBA8, first row at the top, colour channels as
// the file has them; or the reason there is none.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> pixels;
  std::string problem;
};

// The size is read from the header and checked before any pixel is decoded.
DecodedImage DecodeImage(std::span<const std::uint8_t> bytes);
DecodedImage ReadImageFile(const std::filesystem::path& file);

}  // namespace content
