#include "content/assets/ImageFile.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "content/assets/FileBytes.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

namespace content {

namespace {

DecodedImage Problem(std::string problem) { return {0, 0, nullptr, std::move(problem)}; }

constexpr std::uint8_t kPngStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

bool ClaimsPngHeader(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof(kPngStart) + 8 && std::equal(std::begin(kPngStart), std::end(kPngStart), bytes.begin());
}

std::uint32_t BigEndianAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

std::string Side(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

DecodedImage DecodeImage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return Problem("the image is too big");
  const int size = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::string largest = Side(kLargestImageSide, kLargestImageSide);
  if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) {
    // The decoder gives up on a PNG claiming a gigabyte or more without a word of why.
    if (!ClaimsPngHeader(bytes)) return Problem("it is not a PNG or JPEG image");
    width = static_cast<int>(std::min<std::uint32_t>(BigEndianAt(bytes, 16), std::numeric_limits<int>::max()));
    height = static_cast<int>(std::min<std::uint32_t>(BigEndianAt(bytes, 20), std::numeric_limits<int>::max()));
    if (width <= kLargestImageSide && height <= kLargestImageSide) {
      return Problem("the image cannot be decoded: its PNG header is broken");
    }
  }
  if (width > kLargestImageSide || height > kLargestImageSide) {
    return Problem("the image is " + Side(width, height) + ", larger than the " + largest + " a picture may be");
  }
  stbi_uc* decoded = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
  if (decoded == nullptr) return Problem(std::string("the image cannot be decoded: ") + stbi_failure_reason());
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  auto pixels = std::make_shared<const std::vector<std::uint8_t>>(decoded, decoded + count);
  stbi_image_free(decoded);
  return {width, height, std::move(pixels), ""};
}

DecodedImage ReadImageFile(const std::filesystem::path& file) {
  const FileBytes read = ReadFileBytes(file, kLargestImageFile, "a picture");
  if (!read.problem.empty()) return Problem(read.problem);
  return DecodeImage(read.bytes);
}

}  // namespace content
