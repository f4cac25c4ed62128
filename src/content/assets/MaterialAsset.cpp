/*
 * Turns one material definition into an engine::Material. ReadMaterial makes the material from its
 * shader name, then passes it through the four kinds of property in turn, each with its own small
 * reader for the values. All four passes write into the same material, which is how a name used
 * under two kinds is noticed. Textures refer to pictures by name, so the library's pictures must
 * be filled before a material is read.
 */
#include "content/assets/MaterialAsset.h"

#include <optional>
#include <string_view>

#include "content/assets/AssetValues.h"

namespace content {

using namespace values;

namespace {

std::optional<engine::TextureSlot> ReadTexture(const JsonNode& node, const AssetLibrary& assets) {
  if (!node.ExpectObject({"picture", "offset", "scale"})) return std::nullopt;
  engine::TextureSlot slot;
  if (const std::optional<JsonNode> picture = node.Required("picture"); picture && !picture->IsNull()) {
    if (const std::optional<std::string> pictureName = picture->AsString()) {
      const auto found = assets.pictures.find(*pictureName);
      if (found == assets.pictures.end()) {
        // The slot is still returned, with its default picture and the offset and scale that were
        // read.
        picture->Error("unknown picture \"" + *pictureName + "\"");
      } else {
        slot.picture = found->second;
      }
    }
  }
  slot.offset = Vector2Or(node, "offset", slot.offset);
  slot.scale = Vector2Or(node, "scale", slot.scale);
  return slot;
}

bool IsMainColor(std::string_view property) {
  return property == engine::Material::kColor || property == engine::Material::kBaseColor;
}

// Reads each NAME -> value of one property kind into the material; a name
// may hold one kind only, and the main colour's names colours only (the game
// reads and writes them as the material's colour).
template <class Read>
void ReadProperties(const JsonNode& definition, std::string_view kind, engine::Material& material, Read read) {
  ForEachMember(definition, kind, [&](const std::string& property, const JsonNode& node) {
    if (property.empty()) {
      node.Error("a property name may not be empty");
    } else if (kind != "colors" && IsMainColor(property)) {
      node.Error("\"" + property + "\" holds the main colour, so it belongs among the colors");
    } else if (material.HasProperty(property)) {
      // The kinds are read as colors, floats, vectors, textures, so the error lands on the later
      // one: with "Glow" under both colors and floats, the colour stays and the float is reported.
      node.Error("property \"" + property + "\" is given twice, in two kinds of value");
    } else {
      read(node, property);
    }
  });
}

}  // namespace

// Null comes back only when the definition fails ExpectObject. Any other problem is reported on
// its own node and the remaining members are still read.
std::shared_ptr<engine::Material> ReadMaterial(const std::string& name, const JsonNode& definition,
                                               const AssetLibrary& assets) {
  if (!definition.ExpectObject({"shader", "colors", "floats", "vectors", "textures"})) return nullptr;
  auto material = std::make_shared<engine::Material>(definition.StringOr("shader", "Standard"), name);
  // The fallback is not empty, so an empty name was written in the definition.
  if (material->ShaderName().empty()) definition.Child("shader").Error("a shader name may not be empty");
  ReadProperties(definition, "colors", *material, [&](const JsonNode& node, const std::string& property) {
    if (const auto color = ReadColor(node)) material->SetColor(property, *color);
  });
  ReadProperties(definition, "floats", *material, [&](const JsonNode& node, const std::string& property) {
    if (const auto number = node.AsFloat()) material->SetFloat(property, *number);
  });
  ReadProperties(definition, "vectors", *material, [&](const JsonNode& node, const std::string& property) {
    if (const auto vector = ReadVector4(node)) material->SetVector(property, *vector);
  });
  ReadProperties(definition, "textures", *material, [&](const JsonNode& node, const std::string& property) {
    if (const auto slot = ReadTexture(node, assets)) {
      // Picture, offset and scale are set together, or not at all when the texture's node is not
      // the expected object.
      material->SetTexture(property, slot->picture);
      material->SetTextureOffset(property, slot->offset);
      material->SetTextureScale(property, slot->scale);
    }
  });
  return material;
}

}  // namespace content
