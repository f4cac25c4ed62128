#include "runner/ReportFile.h"

#include <fstream>
#include <system_error>

namespace runner {

namespace {

// Hidden, beside the file, so the rename stays on one file system.
std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
  return file.parent_path() / ("." + file.filename().string() + ".partial");
}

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
  if (!NamesAFile(file)) return false;
  const std::filesystem::path temporary = TemporaryFor(file);
  const bool opened = std::ofstream(temporary, std::ios::binary | std::ios::trunc).is_open();
  std::error_code error;
  std::filesystem::remove(temporary, error);
  return opened;
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view text) {
  const std::filesystem::path file = TargetOf(path);
  if (!NamesAFile(file)) return false;
  const std::filesystem::path temporary = TemporaryFor(file);
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  const bool written = !out.fail();
  std::error_code error;
  if (written) std::filesystem::rename(temporary, file, error);
  if (written && !error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace runner
