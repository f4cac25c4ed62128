#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace content {

// The folder a stage's asset files must stay inside.
class AssetFolder {
 public:
  explicit AssetFolder(std::filesystem::path stageFolder);

  // The file a relative path names inside the folder, or the reason it may
  // not be used (absolute, "..", a link leading out, missing).
  struct Resolved {
    std::optional<std::filesystem::path> file;
    std::string problem;
  };
  Resolved Resolve(std::string_view relativePath) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace content
