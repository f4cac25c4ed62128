#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ConfigPaths.h"

// The command line grows its subcommands (check, sim, play) with the stage
// runner; for now it tells who it is and where its settings live.
namespace {

constexpr const char* kUsage =
    "usage: gleaner [--config-dir DIR] [--help] [--version]\n"
    "\n"
    "  --config-dir DIR  keep settings in DIR instead of the configuration folder\n"
    "                    ($GLEANER_CONFIG_DIR, else $XDG_CONFIG_HOME/gleaner, else ~/.config/gleaner)\n";

constexpr const char* kVersion = "gleaner 0.1.0";

struct Arguments {
  bool help = false;
  bool version = false;
  std::optional<std::string> configDir;
  std::optional<std::string> error;
};

Arguments Parse(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc && !arguments.error; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      arguments.help = true;
    } else if (argument == "--version") {
      arguments.version = true;
    } else if (argument == "--config-dir") {
      if (i + 1 < argc) {
        arguments.configDir = argv[++i];
      } else {
        arguments.error = "--config-dir needs a folder";
      }
    } else {
      arguments.error = "unknown argument '" + std::string(argument) + "'";
    }
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = Parse(argc, argv);
  if (arguments.error) {
    std::fprintf(stderr, "gleaner: %s\n%s", arguments.error->c_str(), kUsage);
    return 2;
  }
  if (arguments.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::puts(kVersion);
  if (arguments.version) return 0;
  platform::ConfigPathOptions paths;
  if (arguments.configDir) paths.flagOverride = *arguments.configDir;
  std::printf("settings: %s\n", platform::PreferencesFile(paths).string().c_str());
  std::puts("no stage ships yet; the headless runner comes with the stage files");
  return 0;
}
