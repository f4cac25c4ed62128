/*
 * Reads a picture that is either an image file or a plain colour with a size. ReadPicture fills
 * one Picture in steps: name, declared size, then the file's pixels or the colour. ReadAssetFile,
 * which turns a "file" member into a path inside the asset folder, also serves the mesh and sound
 * readers.
 */
#include "content/assets/PictureAsset.h"

#include "content/assets/AssetValues.h"
#include "content/assets/ImageFile.h"

namespace content {

using namespace values;

namespace {

// Larger than any texture a phone takes.
constexpr int kLargestSide = 8192;

// A file picture's size is the image's; a declared one must agree with it,
// so a layout made for one size never gets another.
void CheckDeclaredSide(const JsonNode& definition, std::string_view key, int declared, int decoded) {
  // Without Has, a size left out would count as declared, since it arrives here as 1: a 64 pixel
  // wide image would then be refused for not being 1 wide.
  if (definition.Has(key) && declared != decoded) {
    definition.Child(key).Error(std::string(key) + " is declared as " + std::to_string(declared) +
                                " but the image's is " + std::to_string(decoded));
  }
}

void ReadPictureFile(const JsonNode& definition, const AssetFolder& folder, engine::Picture& picture) {
  const JsonNode file = definition.Child("file");
  std::optional<AssetFile> path = ReadAssetFile(file, folder);
  if (!path) return;
  DecodedImage image = ReadImageFile(path->where);
  if (!image.pixels) {
    file.Error("the picture " + Quote(path->path) + " cannot be used: " + image.problem);
    return;
  }
  // Must come before the sizes are overwritten below, while the picture still holds the declared
  // ones.
  CheckDeclaredSide(definition, "width", picture.width, image.width);
  CheckDeclaredSide(definition, "height", picture.height, image.height);
  picture.file = std::move(path->path);
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels = std::move(image.pixels);
}

}  // namespace

std::optional<AssetFile> ReadAssetFile(const JsonNode& file, const AssetFolder& folder) {
  std::optional<std::string> path = file.AsString();
  if (!path) return std::nullopt;
  AssetFolder::Resolved resolved = folder.Resolve(*path);
  if (!resolved.file) {
    file.Error(resolved.problem);
    return std::nullopt;
  }
  // The written path is moved only now, after Resolve has used it; callers quote it in their
  // messages.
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
  // Equal answers mean both members or neither, which are the two wrong cases.
  if (hasFile == definition.Has("color")) {
    definition.Error("a picture needs either a \"file\" or a \"color\", not " +
                     std::string(hasFile ? "both" : "neither"));
  } else if (hasFile) {
    ReadPictureFile(definition, folder, *picture);
  } else {
    picture->color = ColorOr(definition, "color", picture->color);
  }
  // Also reached after a problem with the file or the choice of members; the picture then has its
  // name and declared size but no pixels from a file.
  return picture;
}

}  // namespace content
