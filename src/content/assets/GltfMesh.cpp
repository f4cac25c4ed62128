/*
 * Turns one mesh of a glTF file into a single engine mesh, or into a message saying why it cannot.
 * Control runs from reading the file to choosing the mesh, then through its primitives one at a
 * time: each is read into a part of its own, mirrored into the engine's frame, checked, and
 * appended to the growing mesh data. The one base colour texture is settled after the geometry,
 * and the finished data is handed to the engine last. Problems travel upwards as strings, an empty
 * one meaning success, and each level adds where it happened. Helpers fill their output as they
 * go, so after a problem it may be half filled and must be dropped.
 */
#include "content/assets/GltfMesh.h"

#include <algorithm>
#include <set>
#include <vector>

#include "content/JsonNode.h"
#include "content/assets/GltfAccessors.h"
#include "content/assets/GltfFile.h"
#include "content/assets/ImageFile.h"

namespace content {

namespace {

using engine::Color;
using engine::MeshData;
using engine::Vector2;
using engine::Vector3;

GltfMesh Refuse(std::string problem, bool aboutTheName = false) { return {nullptr, std::move(problem), aboutTheName}; }

// "Trunk", "Leaves" and the rest, for a message; a file may hold thousands.
std::string MeshNames(const tinygltf::Model& model) {
  // With 12 meshes the message quotes the first ten names and ends in " and 2 more".
  constexpr std::size_t kShown = 10;
  std::string names;
  for (std::size_t index = 0; index < model.meshes.size() && index < kShown; ++index) {
    names += (index == 0 ? "" : ", ") + Quote(model.meshes[index].name);
  }
  if (model.meshes.size() > kShown) names += " and " + std::to_string(model.meshes.size() - kShown) + " more";
  return names;
}

// Returns a pointer into `model`, which must therefore outlive it, or null with `refusal` filled
// in. When several meshes share the name asked for, the first in the file wins.
const tinygltf::Mesh* Choose(const tinygltf::Model& model, const std::optional<std::string>& name, GltfMesh& refusal) {
  if (model.meshes.empty()) {
    refusal = Refuse("the file holds no mesh");
    return nullptr;
  }
  if (!name) {
    if (model.meshes.size() == 1) return &model.meshes.front();
    refusal = Refuse("the file holds " + std::to_string(model.meshes.size()) + " meshes (" + MeshNames(model) +
                     "); name one with \"mesh\"");
    return nullptr;
  }
  for (const tinygltf::Mesh& mesh : model.meshes) {
    if (mesh.name == *name) return &mesh;
  }
  // Only this refusal sets the flag that blames the name: here the file was read and does hold
  // meshes, just none called that. A lone mesh under another name is refused too.
  refusal = Refuse("the file has no mesh " + Quote(*name) + "; it has " + MeshNames(model), true);
  return nullptr;
}

// Each rule's text is both the key looked up in a primitive's attributes and the word used in
// messages. The sizes let ReadVertices step by 3 or 2 floats per vertex without asking; only
// colours come in two widths, so only they need their component count looked at.
const AccessorRule kPositions{"POSITION", {3}, false};
const AccessorRule kNormals{"NORMAL", {3}, false};
const AccessorRule kUvs{"TEXCOORD_0", {2}, true};
const AccessorRule kColors{"COLOR_0", {3, 4}, true};

// One primitive in the engine's frame.
struct Part {
  // Uvs and colours always run parallel to the positions, filled with defaults where the file has
  // none. Normals may be empty only until MakeFlat has run.
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // empty: the file gave none
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
};

std::string TooMany(std::size_t count, const char* what, std::size_t most) {
  return "the mesh has " + std::to_string(count) + " " + what + ", more than the " + std::to_string(most) +
         " a mesh may have";
}

// The attribute's elements when the primitive has it, checked to be one per
// vertex; nothing (and no problem) when it has none.
std::optional<AccessorFloats> Attribute(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                                        const AccessorRule& rule, std::size_t vertices, std::string& problem) {
  // A missing attribute and a broken one both come back as nothing, so the caller has to look at
  // `problem` to tell them apart.
  const auto found = primitive.attributes.find(rule.what);
  if (found == primitive.attributes.end()) return std::nullopt;
  AccessorFloats read = ReadFloats(model, found->second, rule);
  // ReadVertices indexes these values by vertex number with no further check, so a shorter
  // accessor must be stopped here. For 4 vertices, colours of 3 components must give exactly 12
  // floats.
  if (read.problem.empty() && read.values.size() != vertices * static_cast<std::size_t>(read.components)) {
    read.problem = std::string(rule.what) + ": it does not hold one element per position";
  }
  if (!read.problem.empty()) {
    // Keeps the first problem when several attributes are broken, as one string is shared by all
    // the calls.
    if (problem.empty()) problem = std::move(read.problem);
    return std::nullopt;
  }
  return read;
}

// The primitive's base colour factor, which ends up baked into its vertex colours. White, which
// changes nothing when multiplied, stands in when there is no usable material or factor.
Color MaterialColor(const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
  if (primitive.material < 0 || static_cast<std::size_t>(primitive.material) >= model.materials.size()) {
    return Color(1, 1, 1, 1);
  }
  const std::vector<double>& factor =
      model.materials[static_cast<std::size_t>(primitive.material)].pbrMetallicRoughness.baseColorFactor;
  if (factor.size() != 4) return Color(1, 1, 1, 1);
  return Color(static_cast<float>(factor[0]), static_cast<float>(factor[1]), static_cast<float>(factor[2]),
               static_cast<float>(factor[3]));
}

// Mirrors x, which turns the right-handed frame into the left-handed one.
Vector3 Mirrored(const float* xyz) { return Vector3(-xyz[0], xyz[1], xyz[2]); }

std::string ReadVertices(const tinygltf::Model& model, const tinygltf::Primitive& primitive, Part& part) {
  const auto position = primitive.attributes.find("POSITION");
  if (position == primitive.attributes.end()) return "it has no POSITION";
  const AccessorFloats positions = ReadFloats(model, position->second, kPositions);
  if (!positions.problem.empty()) return positions.problem;
  const std::size_t vertices = positions.values.size() / 3;
  if (vertices > kMostModelVertices) return TooMany(vertices, "vertices", kMostModelVertices);
  std::string problem;
  const auto normals = Attribute(model, primitive, kNormals, vertices, problem);
  const auto uvs = Attribute(model, primitive, kUvs, vertices, problem);
  const auto colors = Attribute(model, primitive, kColors, vertices, problem);
  // Has to come before the loop: a broken attribute looks like an absent one there and would
  // quietly be replaced by defaults.
  if (!problem.empty()) return problem;
  const Color factor = MaterialColor(model, primitive);
  for (std::size_t vertex = 0; vertex < vertices; ++vertex) {
    part.positions.push_back(Mirrored(&positions.values[vertex * 3]));
    if (normals) part.normals.push_back(Mirrored(&normals->values[vertex * 3]).Normalized());
    part.uvs.push_back(uvs ? Vector2(uvs->values[vertex * 2], uvs->values[vertex * 2 + 1]) : Vector2());
    Color color = factor;
    // glTF multiplies the vertex colour by the material's factor. A factor of (1, 0.5, 0.5, 1) on
    // a vertex colour of (0.5, 1, 1) gives (0.5, 0.5, 0.5, 1), the missing alpha counting as 1.
    if (colors) {
      const float* rgba = &colors->values[vertex * static_cast<std::size_t>(colors->components)];
      color = color * Color(rgba[0], rgba[1], rgba[2], colors->components == 4 ? rgba[3] : 1.0f);
    }
    part.colors.push_back(color);
  }
  return "";
}

// Needs the positions already in `part`, since their number bounds the indices.
std::string ReadTriangles(const tinygltf::Model& model, const tinygltf::Primitive& primitive, Part& part) {
  const std::size_t vertices = part.positions.size();
  // Without an index accessor the vertices are taken in order, every three in a row making a
  // triangle.
  if (primitive.indices < 0) {
    for (std::uint32_t vertex = 0; vertex < vertices; ++vertex) part.indices.push_back(vertex);
  } else {
    AccessorIndices read = ReadIndices(model, primitive.indices);
    if (!read.problem.empty()) return read.problem;
    part.indices = std::move(read.values);
  }
  if (part.indices.size() % 3 != 0) return "its corners are not a whole number of triangles";
  // Must hold before anything uses the indices: MakeFlat looks positions up with them directly,
  // and once Append has shifted them, one too large could land on another primitive's vertex.
  for (std::uint32_t index : part.indices) {
    if (index >= vertices)
      return "a triangle names vertex " + std::to_string(index) + " of " + std::to_string(vertices);
  }
  // Mirroring turned each triangle over; swapping two corners turns it back.
  for (std::size_t first = 0; first < part.indices.size(); first += 3) {
    std::swap(part.indices[first + 1], part.indices[first + 2]);
  }
  return "";
}

// glTF wants flat shading for a primitive without normals: each triangle
// gets corners of its own facing its front.
void MakeFlat(Part& part) {
  Part flat;
  for (std::size_t first = 0; first < part.indices.size(); first += 3) {
    const std::uint32_t corners[3] = {part.indices[first], part.indices[first + 1], part.indices[first + 2]};
    const Vector3 a = part.positions[corners[0]];
    // Relies on the corners having been swapped already. A glTF triangle (0,0,0), (1,0,0), (0,1,0)
    // faces +z; mirrored and swapped it is (0,0,0), (0,1,0), (-1,0,0), whose cross product is
    // (0,0,1), still +z.
    const Vector3 front = Vector3::Cross(part.positions[corners[1]] - a, part.positions[corners[2]] - a);
    const Vector3 normal = front.SqrLength() > 0 ? front.Normalized() : Vector3::Up();
    for (std::uint32_t corner : corners) {
      // The new index is the position's place before it is added, so the indices simply count 0,
      // 1, 2 and on. Shared vertices are copied once per corner, and vertices no triangle uses are
      // dropped.
      flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
      flat.positions.push_back(part.positions[corner]);
      flat.normals.push_back(normal);
      flat.uvs.push_back(part.uvs[corner]);
      flat.colors.push_back(part.colors[corner]);
    }
  }
  part = std::move(flat);
}

std::string ReadPart(const tinygltf::Model& model, const tinygltf::Primitive& primitive, Part& part) {
  // A negative mode means the file named none, for which glTF's default is triangles.
  const int mode = primitive.mode < 0 ? TINYGLTF_MODE_TRIANGLES : primitive.mode;
  if (mode != TINYGLTF_MODE_TRIANGLES) {
    return "it is drawn in mode " + std::to_string(mode) + "; only triangles (mode 4) can be read";
  }
  if (std::string problem = ReadVertices(model, primitive, part); !problem.empty()) return problem;
  if (std::string problem = ReadTriangles(model, primitive, part); !problem.empty()) return problem;
  // Checked ahead of MakeFlat, which makes three vertices per triangle: this caps its output at 3
  // x 131072 = 393216 vertices, and Merge then holds the total to its own limit.
  if (part.indices.size() / 3 > kMostModelTriangles) {
    return TooMany(part.indices.size() / 3, "triangles", kMostModelTriangles);
  }
  if (part.normals.empty()) MakeFlat(part);
  return "";
}

void Append(MeshData& data, const Part& part) {
  // Taken before the positions are inserted, because it is where this part's vertices will start.
  // After a first part of 4 vertices, index 2 of the next becomes 6.
  const auto offset = static_cast<std::uint32_t>(data.positions.size());
  data.positions.insert(data.positions.end(), part.positions.begin(), part.positions.end());
  data.normals.insert(data.normals.end(), part.normals.begin(), part.normals.end());
  data.uvs.insert(data.uvs.end(), part.uvs.begin(), part.uvs.end());
  data.colors.insert(data.colors.end(), part.colors.begin(), part.colors.end());
  for (std::uint32_t index : part.indices) data.indices.push_back(offset + index);
}

std::string Merge(const tinygltf::Model& model, const tinygltf::Mesh& mesh, MeshData& data) {
  for (std::size_t index = 0; index < mesh.primitives.size(); ++index) {
    Part part;
    if (std::string problem = ReadPart(model, mesh.primitives[index], part); !problem.empty()) {
      return "primitive " + std::to_string(index) + " of mesh " + Quote(mesh.name) + ": " + problem;
    }
    Append(data, part);
    // The limits apply to the whole mesh, so they are tested again on the running totals,
    // flat-shaded copies included.
    if (data.positions.size() > kMostModelVertices) {
      return TooMany(data.positions.size(), "vertices", kMostModelVertices);
    }
    if (data.indices.size() / 3 > kMostModelTriangles) {
      return TooMany(data.indices.size() / 3, "triangles", kMostModelTriangles);
    }
  }
  if (data.indices.empty()) return "mesh " + Quote(mesh.name) + " has no triangles";
  // All white is the same as none, and costs nothing to draw.
  const bool plain = std::all_of(data.colors.begin(), data.colors.end(),
                                 [](const Color& color) { return color == Color(1, 1, 1, 1); });
  // All or nothing: a single tinted vertex keeps the colours of the whole mesh, so the list is
  // either empty or one per position.
  if (plain) data.colors.clear();
  return "";
}

// The texture the mesh's materials colour it with, -1 for none.
struct TextureChoice {
  // -1 also accompanies a problem, so `problem` must be looked at first.
  int texture = -1;
  std::string problem;
};

TextureChoice BaseColorTexture(const tinygltf::Model& model, const tinygltf::Mesh& mesh) {
  // A set, so primitives sharing a texture count once. The comparison is by texture index, not by
  // the image behind it.
  std::set<int> textures;
  for (const tinygltf::Primitive& primitive : mesh.primitives) {
    if (primitive.material < 0 || static_cast<std::size_t>(primitive.material) >= model.materials.size()) continue;
    const tinygltf::TextureInfo& info =
        model.materials[static_cast<std::size_t>(primitive.material)].pbrMetallicRoughness.baseColorTexture;
    if (info.index < 0) continue;
    if (info.texCoord != 0)
      return {-1, "its base colour texture uses TEXCOORD_" + std::to_string(info.texCoord) +
                      "; only TEXCOORD_0 can be read"};
    textures.insert(info.index);
  }
  if (textures.size() > 1) return {-1, "its primitives use different base colour textures; a mesh has one"};
  return {textures.empty() ? -1 : *textures.begin(), ""};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A uri's percent escapes ("leaf%20green.png") decoded, as the reader does
// for buffers; the folder's rules then judge the path it spells.
std::string Unescaped(const std::string& uri) {
  std::string path;
  for (std::size_t at = 0; at < uri.size(); ++at) {
    // An escape needs two hex digits after the percent sign; otherwise the sign is copied as it
    // stands. "%20" gives 2 * 16 + 0 = 32, a space, while "%2G" or a "%2" at the end stays as
    // written. Decoding is done once, so "%2520" becomes "%20".
    const int high = uri[at] == '%' && at + 2 < uri.size() ? HexDigit(uri[at + 1]) : -1;
    const int low = high < 0 ? -1 : HexDigit(uri[at + 2]);
    if (low < 0) {
      path += uri[at];
      continue;
    }
    path += static_cast<char>(high * 16 + low);
    at += 2;
  }
  return path;
}

struct TextureRead {
  std::shared_ptr<const engine::Picture> picture;
  std::string problem;
};

// Expects a `texture` of 0 or more, and follows it to its image, each index checked against its
// list on the way.
TextureRead ReadTexture(const AssetFolder& folder, const std::string& path, const tinygltf::Model& model, int texture) {
  if (static_cast<std::size_t>(texture) >= model.textures.size()) return {nullptr, "it names a texture the file lacks"};
  const int source = model.textures[static_cast<std::size_t>(texture)].source;
  if (source < 0 || static_cast<std::size_t>(source) >= model.images.size()) {
    return {nullptr, "its texture names an image the file lacks"};
  }
  const tinygltf::Image& image = model.images[static_cast<std::size_t>(source)];
  auto picture = std::make_shared<engine::Picture>();
  picture->name = !image.name.empty() ? image.name : !image.uri.empty() ? image.uri : path;
  picture->file = path;
  DecodedImage decoded;
  // Bytes already held by the model are decoded directly; otherwise the image is a file, found
  // from its uri beside the model.
  if (!image.image.empty()) {
    decoded = DecodeImage(image.image);
  } else {
    const std::string uri = Unescaped(image.uri);
    const AssetFolder::Resolved file = ResolveBeside(folder, path, uri);
    decoded = file.file ? ReadImageFile(*file.file) : DecodedImage{0, 0, nullptr, file.problem};
    // For "models/tree.gltf" and the uri "../tex/leaf%20green.png" this gives "tex/leaf
    // green.png". A picture held by the model keeps the model's own path.
    picture->file = (std::filesystem::path(path).parent_path() / uri).lexically_normal().generic_string();
  }
  if (!decoded.pixels) return {nullptr, "its base colour texture " + Quote(picture->name) + ": " + decoded.problem};
  picture->width = decoded.width;
  picture->height = decoded.height;
  picture->pixels = std::move(decoded.pixels);
  return {std::move(picture), ""};
}

}  // namespace

// `model` and `mesh` point into `file`, which has to stay alive until the texture has been read.
// Whatever fails, the result holds a null mesh and a reason.
GltfMesh ReadGltfMesh(const AssetFolder& folder, const std::string& path, const std::optional<std::string>& meshName) {
  GltfFile file = ReadGltfFile(folder, path);
  if (!file.model) return Refuse(std::move(file.problem));
  const tinygltf::Model& model = *file.model;
  GltfMesh refusal;
  const tinygltf::Mesh* mesh = Choose(model, meshName, refusal);
  if (mesh == nullptr) return refusal;
  MeshData data;
  data.name = mesh->name.empty() ? path : mesh->name;
  if (std::string problem = Merge(model, *mesh, data); !problem.empty()) return Refuse(std::move(problem));
  const TextureChoice texture = BaseColorTexture(model, *mesh);
  if (!texture.problem.empty()) return Refuse("mesh " + Quote(mesh->name) + ": " + texture.problem);
  if (texture.texture >= 0) {
    TextureRead read = ReadTexture(folder, path, model, texture.texture);
    if (!read.picture) return Refuse("mesh " + Quote(mesh->name) + ": " + read.problem);
    data.baseColorTexture = std::move(read.picture);
  }
  std::shared_ptr<const engine::Mesh> made = engine::Mesh::Create(std::move(data));
  if (!made) return Refuse("the mesh does not hold together");
  return {std::move(made), "", false};
}

}  // namespace content
