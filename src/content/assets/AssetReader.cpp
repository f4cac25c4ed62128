/*
 * Turns the "assets" object into an AssetLibrary, one section at a time. Each section runs through
 * the same loop, which hands a name and its definition to that section's reader and stores the
 * result only when the reader added no problem. The library under construction is itself an input
 * to the material reader, so the order of the sections matters.
 */
#include "content/assets/AssetReader.h"

#include "content/assets/AssetValues.h"
#include "content/assets/ControllerAsset.h"
#include "content/assets/MaterialAsset.h"
#include "content/assets/MeshAsset.h"
#include "content/assets/PictureAsset.h"
#include "content/assets/SoundAsset.h"

namespace content {

using namespace values;

namespace {

// Reads each NAME -> definition of the section `key` into `into`; a
// definition with any problem is left out.
template <class Map, class Read>
void ReadSection(const JsonNode& assets, std::string_view key, Map& into, Read read) {
  ForEachMember(assets, key, [&](const std::string& name, const JsonNode& definition) {
    if (name.empty()) {
      definition.Error("an asset name may not be empty");
      return;
    }
    // Taken before the read: a reader may report a problem, fall back to a default and still
    // return an asset, and only the changed count shows that it must be dropped.
    const ProblemCount problems(definition);
    auto asset = read(name, definition);
    if (asset && problems.Clean()) into.emplace(name, std::move(asset));
  });
}

}  // namespace

AssetLibrary ReadAssets(const JsonNode& assets, const AssetFolder& folder) {
  AssetLibrary library;
  // A failed check gives an empty library.
  if (!assets.ExpectObject({"meshes", "materials", "pictures", "sounds", "controllers"})) return library;
  ReadSection(assets, "meshes", library.meshes,
              [&](const std::string&, const JsonNode& definition) { return ReadMesh(definition, folder); });
  // Before the materials, whose textures name them.
  ReadSection(assets, "pictures", library.pictures, [&](const std::string& name, const JsonNode& definition) {
    return ReadPicture(name, definition, folder);
  });
  ReadSection(assets, "materials", library.materials, [&](const std::string& name, const JsonNode& definition) {
    return ReadMaterial(name, definition, library);
  });
  ReadSection(assets, "sounds", library.sounds,
              [&](const std::string& name, const JsonNode& definition) { return ReadSound(name, definition, folder); });
  ReadSection(assets, "controllers", library.controllers,
              [](const std::string&, const JsonNode& definition) { return ReadController(definition); });
  return library;
}

}  // namespace content
