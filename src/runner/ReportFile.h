#pragma once

#include <filesystem>
#include <string_view>

namespace runner {

// Whether a file can be written at `file`: tried with the temporary file
// that writing it goes through, which is removed again.
bool CanWriteWholeFile(const std::filesystem::path& file);

// Writes `text` to a temporary file beside `file`, then renames it over
// `file`, so a reader never sees half of it. False, with nothing left
// behind, when that did not work.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view text);

}  // namespace runner
