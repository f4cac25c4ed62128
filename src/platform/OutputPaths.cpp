#include "platform/OutputPaths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "platform/FileDescriptor.h"

namespace platform {

bool IsPipeNobodyReads(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return false;
  // Without blocking, opening a pipe to write fails at once when it has no
  // reader, and finds one that has.
  const FileDescriptor probe(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  return probe.Get() < 0 && errno == ENXIO;
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace platform
