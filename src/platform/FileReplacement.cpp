#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/FileDescriptor.h"

namespace platform {
namespace {

// mkstemp's pattern, a dot file beside the target: ".name." then six
// letters or digits.
std::string TemporaryPrefix(const std::filesystem::path& target) { return "." + target.filename().string() + "."; }
constexpr std::size_t kTemporarySuffixLength = 6;

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool WriteAll(int fd, std::string_view text) {
  const char* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// The mode a file the user makes gets: 0666 less the umask, which can only
// be read by setting it.
mode_t UsualMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Makes the new name durable; folders that cannot be synced (some browser
// file systems) are not a failure, the rename itself has happened.
void SyncFolder(const std::filesystem::path& folder) {
  int flags = O_RDONLY;
#ifdef O_DIRECTORY
  flags |= O_DIRECTORY;
#endif
  const FileDescriptor fd(::open(folder.c_str(), flags));
  if (fd.Get() >= 0) ::fsync(fd.Get());
}

// A fresh, uniquely named file beside the target, private to its owner:
// its path and descriptor, or the errno of the failure.
std::pair<std::string, int> MakeFreshFile(const std::filesystem::path& target) {
  std::string name = (FolderOf(target) / (TemporaryPrefix(target) + std::string(kTemporarySuffixLength, 'X'))).string();
  const int fd = ::mkstemp(name.data());
  return {fd >= 0 ? std::move(name) : std::string(), fd >= 0 ? fd : -errno};
}

// Writes the text to a fresh file beside the target. Returns its path, or
// the errno of the failure with nothing left behind.
std::pair<std::string, int> WriteTemporaryFile(const std::filesystem::path& target, std::string_view text,
                                               FileAccess access) {
  auto [name, made] = MakeFreshFile(target);
  if (made < 0) return {{}, -made};
  FileDescriptor fd(made);
  const bool modeSet = access == FileAccess::Owner || ::fchmod(fd.Get(), UsualMode()) == 0;
  int error = modeSet && WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0 ? 0 : errno;
  if (fd.Close() != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(name.c_str());
    return {{}, error};
  }
  return {std::move(name), 0};
}

}  // namespace

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? "." : file.parent_path();
}

std::string Reason(int error) { return std::generic_category().message(error); }

bool IsTemporaryNameFor(const std::string& name, const std::filesystem::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  return name.size() == prefix.size() + kTemporarySuffixLength && name.starts_with(prefix) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), IsLetterOrDigit);
}

std::string ReplaceFileWith(const std::filesystem::path& target, std::string_view text, FileAccess access) {
  const auto [temporary, writeError] = WriteTemporaryFile(target, text, access);
  if (writeError != 0) return Reason(writeError);
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    return Reason(renameError);
  }
  SyncFolder(FolderOf(target));
  return {};
}

std::string TryFreshFileBeside(const std::filesystem::path& target) {
  const auto [name, made] = MakeFreshFile(target);
  if (made < 0) return Reason(-made);
  ::close(made);
  ::unlink(name.c_str());
  return {};
}

}  // namespace platform
