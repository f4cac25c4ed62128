#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/PreferencesStorage.h"

namespace platform {

// Preferences in one file, replaced atomically: after a crash or power cut
// the file holds either the old text or the new, never half of each.
class FilePreferencesStorage final : public engine::PreferencesStorage {
 public:
  explicit FilePreferencesStorage(std::filesystem::path file);

  // An empty store ("{}") before the first save; nullopt when the file
  // exists but cannot be read.
  std::optional<std::string> Read() override;
  // Creates the folder if needed. On failure the old file is untouched and
  // no temporary file is left behind.
  bool Write(const std::string& text) override;

  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace platform
