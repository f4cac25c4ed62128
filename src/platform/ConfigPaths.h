#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct ConfigPathOptions {
  // From the command line; wins over everything else.
  std::optional<std::filesystem::path> flagOverride;
  // Reads an environment variable; tests pass their own table.
  std::function<std::optional<std::string>(const char*)> getenv = ProcessEnvironment;

  static std::optional<std::string> ProcessEnvironment(const char* name);
};

// The first that is set (empty counts as unset): flagOverride,
// $GLEANER_CONFIG_DIR, $XDG_CONFIG_HOME/gleaner (only if absolute),
// $HOME/.config/gleaner; with none of them, "gleaner" in the working folder.
std::filesystem::path ConfigDirectory(const ConfigPathOptions& options = {});

// preferences.json in ConfigDirectory.
std::filesystem::path PreferencesFile(const ConfigPathOptions& options = {});

}  // namespace platform
