#include "platform/FilePreferencesStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace platform {
namespace {

bool WriteAll(int fd, const std::string& text) {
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

// Makes the new name durable; folders that cannot be synced (some browser
// file systems) are not a failure, the rename itself has happened.
void SyncFolder(const std::filesystem::path& folder) {
  int flags = O_RDONLY;
#ifdef O_DIRECTORY
  flags |= O_DIRECTORY;
#endif
  const int fd = ::open(folder.c_str(), flags);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Writes the text to a fresh, uniquely named file beside the target.
// Returns its path, or nullopt (with nothing left behind) on failure.
std::optional<std::filesystem::path> WriteTemporaryFile(const std::filesystem::path& target, const std::string& text) {
  std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    return std::nullopt;
  }
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(name.c_str());
    return std::nullopt;
  }
  return std::filesystem::path(std::move(name));
}

}  // namespace

FilePreferencesStorage::FilePreferencesStorage(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<std::string> FilePreferencesStorage::Read() {
  // The first run has no file yet: that is an empty store, not trouble.
  std::error_code error;
  if (!std::filesystem::exists(file_, error) && !error) return std::string("{}");
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    return std::nullopt;
  }
  return text;
}

bool FilePreferencesStorage::Write(const std::string& text) {
  const std::filesystem::path folder = file_.parent_path().empty() ? "." : file_.parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return false;
  }
  const std::optional<std::filesystem::path> temporary = WriteTemporaryFile(folder / file_.filename(), text);
  if (!temporary) {
    return false;
  }
  if (::rename(temporary->c_str(), file_.c_str()) != 0) {
    ::unlink(temporary->c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace platform
