#include "runner/ReportFile.h"

#include <system_error>

#include "platform/FileReplacement.h"

namespace runner {

namespace {

// Where the bytes end up: a link is written through to what it names, and
// stays a link.
std::filesystem::path TargetOf(const std::filesystem::path& file) {
  // A loop of links is still a link after this many, and refused.
  constexpr int kMostLinks = 40;
  std::filesystem::path at = file;
  std::error_code error;
  for (int hop = 0; hop < kMostLinks && std::filesystem::is_symlink(at, error); ++hop) {
    const std::filesystem::path next = std::filesystem::read_symlink(at, error);
    if (error) break;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return at;
}

// Only a new or a plain file is replaced whole: a folder, a device or a pipe
// (or a path that ends in a folder) is no place for one, and renaming over it
// would destroy it.
bool NamesAFile(const std::filesystem::path& file) {
  if (!file.has_filename()) return false;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
  return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

}  // namespace

bool CanWriteWholeFile(const std::filesystem::path& path) {
  const std::filesystem::path file = TargetOf(path);
  return NamesAFile(file) && platform::TryFreshFileBeside(file).empty();
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view text) {
  const std::filesystem::path file = TargetOf(path);
  return NamesAFile(file) && platform::ReplaceFileWith(file, text, platform::FileAccess::Usual).empty();
}

}  // namespace runner
