#include "runner/ReportFile.h"

#include <fstream>
#include <system_error>

namespace runner {

namespace {

// Hidden, beside the file, so the rename stays on one file system.
std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
  return file.parent_path() / ("." + file.filename().string() + ".partial");
}

// A folder, or a path that ends in one, has no room for a file.
bool NamesAFile(const std::filesystem::path& file) {
  std::error_code error;
  return file.has_filename() && !std::filesystem::is_directory(file, error);
}

}  // namespace

bool CanWriteWholeFile(const std::filesystem::path& file) {
  if (!NamesAFile(file)) return false;
  const std::filesystem::path temporary = TemporaryFor(file);
  const bool opened = std::ofstream(temporary, std::ios::binary | std::ios::trunc).is_open();
  std::error_code error;
  std::filesystem::remove(temporary, error);
  return opened;
}

bool WriteWholeFile(const std::filesystem::path& file, std::string_view text) {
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
