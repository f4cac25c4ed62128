#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// A whole asset file's bytes, or the reason there are none.
struct FileBytes {
  std::vector<std::uint8_t> bytes;
  std::string problem;
};

// A file above `largest` bytes is refused before a byte is read, with a
// problem naming `kind` ("the file is 9 bytes, more than the 8 a sound may
// have").
FileBytes ReadFileBytes(const std::filesystem::path& file, std::uintmax_t largest, std::string_view kind);

}  // namespace content
