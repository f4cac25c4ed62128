/*
 * Reads a whole file into memory after checking its size against the caller's limit, and gives
 * either the bytes or a problem text, never both.
 */
#include "content/assets/FileBytes.h"

#include <fstream>
#include <system_error>

namespace content {

FileBytes ReadFileBytes(const std::filesystem::path& file, std::uintmax_t largest, std::string_view kind) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return {{}, "the file cannot be read"};
  if (size > largest) {
    return {{},
            "the file is " + std::to_string(size) + " bytes, more than the " + std::to_string(largest) + " " +
                std::string(kind) + " may have"};
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream stream(file, std::ios::binary);
  stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after its size was taken ends the read early and is refused, not returned
  // with zeros at the end.
  if (!stream || stream.gcount() != static_cast<std::streamsize>(bytes.size())) return {{}, "the file cannot be read"};
  return {std::move(bytes), ""};
}

}  // namespace content
