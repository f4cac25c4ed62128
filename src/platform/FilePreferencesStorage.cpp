#include "platform/FilePreferencesStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/FileDescriptor.h"
#include "platform/FileReplacement.h"

namespace platform {
namespace {

// Longer than any save takes: a younger temporary file may be another copy
// of the game saving right now.
constexpr std::time_t kStaleAfterSeconds = 60;

std::filesystem::path SetAsideFile(const std::filesystem::path& file) {
  return file.parent_path() / (file.filename().string() + ".corrupt");
}

// Only what a save of ours makes: a regular file, private to this user,
// and old. A link, a folder or a file others may read is someone else's.
bool IsStaleTemporaryFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & (S_IRWXG | S_IRWXO)) == 0 && info.st_mtime < std::time(nullptr) - kStaleAfterSeconds;
}

// A game killed between writing and renaming leaves its temporary file.
void RemoveStaleTemporaryFiles(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::directory_iterator entry(FolderOf(file), error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const bool ours = IsTemporaryNameFor(name, file) || IsTemporaryNameFor(name, SetAsideFile(file));
    if (ours && IsStaleTemporaryFile(entry->path())) ::unlink(entry->path().c_str());
  }
}

std::string TooLarge() { return "larger than " + std::to_string(FilePreferencesStorage::kLargestFile) + " bytes"; }

// Reads to the end; a file growing past the limit while it is read is
// refused too.
std::string ReadToEnd(int fd, std::string& text) {
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) return {};
    if (count < 0) {
      if (errno == EINTR) continue;
      return Reason(errno);
    }
    text.append(buffer, static_cast<std::size_t>(count));
    if (text.size() > FilePreferencesStorage::kLargestFile) return TooLarge();
  }
}

// The file's whole text into `text`, or why it cannot be read.
std::string ReadFileText(const std::filesystem::path& file, std::string& text) {
  // Without blocking, so a named pipe in the file's place cannot stall the
  // start; a regular file reads the same.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) {
    // The first run has no file yet: that is an empty store, not trouble.
    if (errno != ENOENT && errno != ENOTDIR) return Reason(errno);
    text = "{}";
    return {};
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return Reason(errno);
  if (S_ISDIR(info.st_mode)) return Reason(EISDIR);
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  if (info.st_size > static_cast<off_t>(FilePreferencesStorage::kLargestFile)) return TooLarge();
  return ReadToEnd(fd.Get(), text);
}

// Puts the text in the target's place in one step, or says why not.
std::string ReplaceFile(const std::filesystem::path& target, const std::string& text) {
  if (text.size() > FilePreferencesStorage::kLargestFile) return "the text is " + TooLarge();
  std::error_code folderError;
  std::filesystem::create_directories(FolderOf(target), folderError);
  if (folderError) return folderError.message();
  return ReplaceFileWith(target, text, FileAccess::Owner);
}

}  // namespace

FilePreferencesStorage::FilePreferencesStorage(std::filesystem::path file) : file_(std::move(file)) {
  RemoveStaleTemporaryFiles(file_);
}

std::optional<std::string> FilePreferencesStorage::Read() {
  std::string text;
  if (!Succeeded(ReadFileText(file_, text))) return std::nullopt;
  return text;
}

bool FilePreferencesStorage::Write(const std::string& text) { return Succeeded(ReplaceFile(file_, text)); }

bool FilePreferencesStorage::SetAside(const std::string& text) {
  return Succeeded(ReplaceFile(SetAsideFile(file_), text));
}

bool FilePreferencesStorage::Succeeded(std::string failure) {
  if (failure.empty()) return true;
  lastFailure_ = std::move(failure);
  return false;
}

}  // namespace platform
