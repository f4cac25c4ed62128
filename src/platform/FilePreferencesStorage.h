#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/PreferencesStorage.h"

namespace platform {

// Preferences in one file, replaced atomically: after a crash or power cut
// the file holds either the old text or the new, never half of each.
class FilePreferencesStorage final : public engine::PreferencesStorage {
 public:
  // Settings are a few hundred bytes; a bigger file is not read, since
  // reading it could take all memory, and bigger text is not written.
  static constexpr std::size_t kLargestFile = 1 << 20;

  // Removes temporary files that saves cut short left beside the file.
  explicit FilePreferencesStorage(std::filesystem::path file);

  // An empty store ("{}") before the first save; nullopt when the file
  // exists but cannot be read, or is not a regular file.
  std::optional<std::string> Read() override;
  // Creates the folder if needed. On failure the old file is untouched and
  // no temporary file is left behind.
  bool Write(const std::string& text) override;
  // Into the file's name plus ".corrupt", replaced the same way.
  bool SetAside(const std::string& text) override;
  std::string Location() const override { return file_.string(); }
  std::string LastFailure() const override { return lastFailure_; }

  const std::filesystem::path& File() const { return file_; }

 private:
  // Keeps a failure's reason for LastFailure.
  bool Succeeded(std::string failure);

  std::filesystem::path file_;
  std::string lastFailure_;
};

}  // namespace platform
