/*
 * Works out where the settings live by trying one source after another and returning at the first
 * usable one; it only builds paths, so the folder named may not exist yet.
 */
#include "platform/ConfigPaths.h"

#include <cstdlib>

namespace platform {
namespace {

std::optional<std::filesystem::path> NonEmpty(const std::optional<std::string>& value) {
  if (!value || value->empty()) {
    return std::nullopt;
  }
  return std::filesystem::path(*value);
}

}  // namespace

std::optional<std::string> ConfigPathOptions::ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // Null has to be told apart first, as a string cannot be built from it; the text is copied
  // because later changes to the environment may overwrite it.
  return value ? std::optional<std::string>(value) : std::nullopt;
}

std::filesystem::path ConfigDirectory(const ConfigPathOptions& options) {
  if (options.flagOverride && !options.flagOverride->empty()) {
    return *options.flagOverride;
  }
  const auto lookup = [&options](const char* name) {
    // Calling an empty std::function throws, so with no reader set each variable counts as unset.
    return options.getenv ? NonEmpty(options.getenv(name)) : std::nullopt;
  };
  if (const auto dir = lookup("GLEANER_CONFIG_DIR")) {
    return *dir;
  }
  // Relative values are invalid there and are ignored.
  if (const auto xdg = lookup("XDG_CONFIG_HOME"); xdg && xdg->is_absolute()) {
    return *xdg / "gleaner";
  }
  if (const auto home = lookup("HOME")) {
    return *home / ".config" / "gleaner";
  }
  return "gleaner";
}

std::filesystem::path PreferencesFile(const ConfigPathOptions& options) {
  return ConfigDirectory(options) / "preferences.json";
}

}  // namespace platform
