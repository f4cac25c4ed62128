#include "content/assets/AssetFolder.h"

#include <algorithm>
#include <system_error>

#include "content/JsonNode.h"

namespace content {

namespace {

using Resolved = AssetFolder::Resolved;

Resolved Refuse(std::string problem) { return {std::nullopt, std::move(problem)}; }

// Reasons the path may not be used, judged on its text alone.
std::string ProblemWithText(std::string_view text) {
  const std::string quoted = Quote(text);
  if (text.empty()) return "an asset path may not be empty";
  // The system reads a name up to a NUL, so it would open another file than the one checked.
  if (text.find('\0') != std::string_view::npos) return "an asset path may not hold a NUL character";
  if (text.find('\\') != std::string_view::npos) return "the path " + quoted + " must use '/', not '\\'";
  const std::filesystem::path path(text);
  if (text.front() == '/' || path.is_absolute() || path.has_root_name()) {
    return "the path " + quoted + " must be relative to the stage's folder";
  }
  for (const auto& part : path) {
    if (part == "..") return "the path " + quoted + " may not climb out with \"..\"";
  }
  return "";
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto mismatch = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return mismatch.first == folder.end();
}

}  // namespace

// The folder of "level.json" is empty: the current one.
AssetFolder::AssetFolder(std::filesystem::path stageFolder)
    : folder_(stageFolder.empty() ? std::filesystem::path(".") : std::move(stageFolder)) {}

AssetFolder::Resolved AssetFolder::Resolve(std::string_view relativePath) const {
  if (std::string problem = ProblemWithText(relativePath); !problem.empty()) return Refuse(std::move(problem));
  const std::string quoted = Quote(relativePath);
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(folder_, error);
  if (error) return Refuse("the stage's folder cannot be read, so " + quoted + " cannot be found");
  // Canonical resolves every link, so a link that leads out shows here.
  const std::filesystem::path file = std::filesystem::canonical(folder_ / relativePath, error);
  if (error) return Refuse("the file " + quoted + " does not exist");
  if (!IsInside(file, folder)) return Refuse("the path " + quoted + " leads out of the stage's folder");
  if (!std::filesystem::is_regular_file(file, error)) return Refuse("the path " + quoted + " is not a file");
  return {file, ""};
}

}  // namespace content
