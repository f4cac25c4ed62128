#pragma once

#include <filesystem>
#include <string_view>

namespace runner {

// Whether a file can be written at `file`: tried with a temporary file
// such as writing it goes through, which is removed again.
bool CanWriteWholeFile(const std::filesystem::path& file);

// Writes `text` to a fresh temporary file beside `file` (never one already
// there), then renames it over `file`, so a reader never sees half of it.
// False, with nothing left behind, when that did not work.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view text);

}  // namespace runner
