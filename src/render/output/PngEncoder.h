#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// RGBA8 rows, the top row first, as the bytes of a PNG file.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace render
