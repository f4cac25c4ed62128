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

std::uint32_t BigEndian16At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 8 | bytes[at + 1];
}

// This decoder writes past its tables when a JPEG's Huffman table claims
// more than 256 codes, so every table it would read is checked first. The
// walk goes marker by marker as the decoder does, stepping over scan data
// byte by byte (inside it a 0xFF is followed by 0 or a restart marker).
bool IsJpeg(std::span<const std::uint8_t> bytes) { return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8; }

bool HasOversizedHuffmanTable(std::span<const std::uint8_t> bytes) {
  constexpr std::uint8_t kDefineHuffmanTables = 0xC4;
  constexpr std::uint8_t kEndOfImage = 0xD9;
  constexpr std::size_t kMostCodes = 256;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    const std::uint8_t marker = bytes[at + 1];
    if (bytes[at] != 0xFF || marker == 0xFF || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += bytes[at] == 0xFF && marker != 0xFF ? 2 : 1;
      continue;
    }
    if (marker == kEndOfImage) return false;
    const std::size_t length = BigEndian16At(bytes, at + 2);
    if (marker == kDefineHuffmanTables) {
      // As the decoder reads it: tables until the segment's length is used up, zeros past the file's end.
      long left = static_cast<long>(length) - 2;
      std::size_t table = at + 4;
      while (left > 0) {
        std::size_t codes = 0;
        for (std::size_t count = table + 1; count < table + 17 && count < bytes.size(); ++count) codes += bytes[count];
        if (codes > kMostCodes) return true;
        left -= static_cast<long>(17 + codes);
        table += 17 + codes;
      }
    }
    at += 2 + length;
  }
  return false;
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
  // Even reading the size goes through the tables before the frame header.
  if (IsJpeg(bytes) && HasOversizedHuffmanTable(bytes)) {
    return Problem("the image cannot be decoded: a Huffman table is broken");
  }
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
