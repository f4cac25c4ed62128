/*
 * Checks which folder the settings go to, given a command line flag, three environment variables
 * or none of them. WithEnvironment swaps the real environment for a map, so the results do not
 * depend on the machine, and one table runs each case through both ConfigDirectory and
 * PreferencesFile.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ConfigPaths.h"

namespace platform {
namespace {

using Environment = std::map<std::string, std::string>;

ConfigPathOptions WithEnvironment(Environment environment, std::optional<std::filesystem::path> flag = std::nullopt) {
  ConfigPathOptions options;
  options.flagOverride = std::move(flag);
  // The lambda owns its map, so the options stay usable after this function returns. A missing
  // name gives nullopt, while a variable set to "" gives an empty string, and the table needs
  // both.
  options.getenv = [environment = std::move(environment)](const char* name) -> std::optional<std::string> {
    const auto found = environment.find(name);
    return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
  return options;
}

TEST(ConfigPathsTest, PrecedenceOfFlagEnvironmentAndHome) {
  const Environment all = {{"GLEANER_CONFIG_DIR", "/env/dir"}, {"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/wren"}};
  struct Case {
    const char* what;
    Environment environment;
    std::optional<std::filesystem::path> flag;
    std::filesystem::path expected;
  };
  // The flag and GLEANER_CONFIG_DIR name the folder itself; XDG_CONFIG_HOME gets "gleaner" added
  // and HOME gets ".config/gleaner". A relative XDG_CONFIG_HOME falls through to HOME, but a
  // relative flag is used as given.
  const Case cases[] = {
      {"flag wins", all, "/flag/dir", "/flag/dir"},
      {"relative flag kept as given", all, "here", "here"},
      {"empty flag is unset", all, "", "/env/dir"},
      {"environment variable", all, std::nullopt, "/env/dir"},
      {"empty variable is unset",
       {{"GLEANER_CONFIG_DIR", ""}, {"HOME", "/home/wren"}},
       std::nullopt,
       "/home/wren/.config/gleaner"},
      {"xdg", {{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/wren"}}, std::nullopt, "/xdg/gleaner"},
      {"relative xdg ignored",
       {{"XDG_CONFIG_HOME", "xdg"}, {"HOME", "/home/wren"}},
       std::nullopt,
       "/home/wren/.config/gleaner"},
      {"home", {{"HOME", "/home/wren"}}, std::nullopt, "/home/wren/.config/gleaner"},
      {"nothing set", {}, std::nullopt, "gleaner"},
  };
  for (const Case& c : cases) {
    const ConfigPathOptions options = WithEnvironment(c.environment, c.flag);
    EXPECT_EQ(ConfigDirectory(options), c.expected) << c.what;
    EXPECT_EQ(PreferencesFile(options), c.expected / "preferences.json") << c.what;
  }
}

}  // namespace
}  // namespace platform
