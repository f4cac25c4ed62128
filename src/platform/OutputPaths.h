#pragma once

#include <filesystem>

namespace platform {

// A named pipe that nothing reads: opening it to write would wait until
// something does, perhaps for ever.
bool IsPipeNobodyReads(const std::filesystem::path& file);

// Whether both paths name one file that exists, through links, other
// spellings of the path or hard links.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace platform
