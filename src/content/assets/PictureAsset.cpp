#include "content/assets/PictureAsset.h"

#include "content/assets/AssetValues.h"

namespace content {

using namespace values;

namespace {

// Larger than any texture a phone takes.
constexpr int kLargestSide = 8192;

}  // namespace

std::optional<AssetFile> ReadAssetFile(const JsonNode& file, const AssetFolder& folder) {
  std::optional<std::string> path = file.AsString();
  if (!path) return std::nullopt;
  AssetFolder::Resolved resolved = folder.Resolve(*path);
  if (!resolved.file) {
    file.Error(resolved.problem);
    return std::nullopt;
  }
  return AssetFile{std::move(*path), std::move(*resolved.file)};
}

std::shared_ptr<const engine::Picture> ReadPicture(const std::string& name, const JsonNode& definition,
                                                   const AssetFolder& folder) {
  if (!definition.ExpectObject({"file", "color", "width", "height"})) return nullptr;
  auto picture = std::make_shared<engine::Picture>();
  picture->name = name;
  picture->width = IntInRangeOr(definition, "width", 1, 1, kLargestSide);
  picture->height = IntInRangeOr(definition, "height", 1, 1, kLargestSide);
  const bool hasFile = definition.Has("file");
  if (hasFile == definition.Has("color")) {
    definition.Error("a picture needs either a \"file\" or a \"color\", not " +
                     std::string(hasFile ? "both" : "neither"));
  } else if (hasFile) {
    if (auto file = ReadAssetFile(definition.Child("file"), folder)) picture->file = std::move(file->path);
  } else {
    picture->color = ColorOr(definition, "color", picture->color);
  }
  return picture;
}

}  // namespace content
