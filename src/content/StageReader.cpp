/*
 * Reads a stage document into a plan, gathering problems rather than stopping at the first. Assets
 * are read before the settings and fields that look them up, and fields come last because they may
 * refer to other objects. The plan is handed out only if the error list is empty at the end.
 */
#include "content/StageReader.h"

#include "content/ColliderBounds.h"
#include "content/ObjectReader.h"
#include "content/References.h"
#include "content/StageFile.h"
#include "content/assets/AssetReader.h"

namespace content {

namespace {

// A section left out reads as an empty one, so a stage without settings
// still gets the defaults rather than the last stage's.
JsonNode SectionOrEmpty(const JsonNode& root, std::string_view key) {
  // Static, so the empty object outlives the node returned here.
  static const Json kEmpty = Json::object();
  return root.Has(key) ? root.Child(key) : JsonNode(kEmpty, "/" + std::string(key), root.Errors());
}

void ReadFormatVersion(const JsonNode& root) {
  const std::optional<JsonNode> version = root.Required("stage");
  if (!version) return;
  const std::optional<int> number = version->AsInt();
  // A wrong version is reported but does not end the read, so the file's other problems are listed
  // as well.
  if (number && *number != kStageFormat) {
    version->Error("unknown stage format " + std::to_string(*number) + "; this game reads format " +
                   std::to_string(kStageFormat));
  }
}

}  // namespace

std::optional<StagePlan> ReadStagePlan(const Json& document, const std::filesystem::path& folder,
                                       const engine::ComponentRegistry& registry, ErrorList& errors) {
  const JsonNode root(document, "", errors);
  if (!root.ExpectObject({"stage", "settings", "assets", "templates", "objects"})) return std::nullopt;
  ReadFormatVersion(root);
  const AssetLibrary assets = ReadAssets(SectionOrEmpty(root, "assets"), AssetFolder(folder));
  StagePlan plan;
  plan.settings = ReadStageSettings(SectionOrEmpty(root, "settings"), assets);

  ObjectReader objects(registry, plan);
  if (root.Has("templates")) objects.ReadRoots(root.Child("templates"), true);
  if (root.Has("objects")) objects.ReadRoots(root.Child("objects"), false);
  // Made only after both ReadRoots calls, when the plan holds every object, so a field can refer
  // to one further down the file.
  const References references(plan, errors);
  objects.ReadFields(FieldReader(references, assets));
  // Asked of fields that all read; an error above may have left some out.
  if (errors.Empty()) CheckColliderBounds(plan, errors);
  // Tests the whole list, so an error already in it before this call also withholds the plan.
  if (!errors.Empty()) return std::nullopt;
  return plan;
}

std::optional<StagePlan> ReadStagePlan(const std::filesystem::path& file, const engine::ComponentRegistry& registry,
                                       ErrorList& errors) {
  const std::optional<Json> document = ReadStageFile(file, errors);
  if (!document) return std::nullopt;
  // For a bare "level.json" the parent path is empty, which AssetFolder takes as the current
  // folder.
  return ReadStagePlan(*document, file.parent_path(), registry, errors);
}

}  // namespace content
