/*
 * Encodes pixels as a PNG in memory: stb_image_write passes its output to Append, which adds it to
 * the string EncodePng returns.
 */
#include "render/output/PngEncoder.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace render {

namespace {

// `context` is that string. PNG data contains zero bytes, so the length comes from `size`, not
// from a terminator.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::string bytes;
  // Rows are tightly packed, width * 4 bytes apart, so `rgba` must hold width * height * 4 bytes.
  stbi_write_png_to_func(&Append, &bytes, width, height, 4, rgba.data(), width * 4);
  return bytes;
}

}  // namespace render
