/*
 * Builds a mesh from its definition, either as a primitive shape or out of a glTF file. ReadMesh
 * picks the form: a "file" member leads to ReadMeshFile, otherwise the "primitive" name selects
 * one of the shape readers from a table. Each shape reader states which members it accepts, reads
 * its sizes and segment counts within shared limits, and hands them to the engine's builder.
 * Defaults stand in for members left out.
 */
#include "content/assets/MeshAsset.h"

#include <string>
#include <string_view>

#include "content/assets/AssetValues.h"
#include "content/assets/GltfMesh.h"
#include "content/assets/PictureAsset.h"
#include "engine/animation/AnimatorControllerValidation.h"
#include "engine/render/PrimitiveMeshes.h"

namespace content {

using namespace values;

namespace {

using engine::Vector2;
using engine::Vector3;

// Enough for any shape a phone draws; more would only cost memory.
constexpr int kMostSegments = 256;
// Below a centimetre the flat faces' normals vanish; far beyond a stage the
// vertices overflow.
constexpr float kSmallestSize = 0.01f;
constexpr float kLargestSize = 10000.0f;

int SegmentsOr(const JsonNode& definition, std::string_view key, int fallback) {
  return IntInRangeOr(definition, key, fallback, 1, kMostSegments);
}

float LengthOr(const JsonNode& definition, std::string_view key, float fallback) {
  return FloatInRangeOr(definition, key, fallback, kSmallestSize, kLargestSize);
}

// A NaN fails both comparisons and so counts as no size.
bool IsSize(float side) { return side >= kSmallestSize && side <= kLargestSize; }

std::string SizeRange() {
  return "between " + engine::FormatNumber(kSmallestSize) + " and " + engine::FormatNumber(kLargestSize);
}

// Vector sides are checked here one by one, as LengthOr covers single numbers only. One bad side
// drops the whole size: [2, 0.001, 2] is reported and gives a box of 1 by 1 by 1. The default
// passes the check, so the error is raised only for a size that was written.
Vector3 BoxSize(const JsonNode& definition) {
  const Vector3 size = Vector3Or(definition, "size", Vector3::One());
  if (!IsSize(size.x) || !IsSize(size.y) || !IsSize(size.z)) {
    definition.Child("size").Error("every side of a box must be " + SizeRange());
    return Vector3::One();
  }
  return size;
}

Vector2 PlaneSize(const JsonNode& definition) {
  const Vector2 size = Vector2Or(definition, "size", Vector2(10, 10));
  if (!IsSize(size.x) || !IsSize(size.y)) {
    definition.Child("size").Error("both sides of a plane must be " + SizeRange());
    return Vector2(10, 10);
  }
  return size;
}

using MeshPointer = std::shared_ptr<const engine::Mesh>;

// The defaults are the builders', which are the colliders' of the same name.
MeshPointer ReadBox(const JsonNode& d) {
  // ReadMesh has already made sure this is an object, so the result is not looked at: an
  // unexpected member does not stop the mesh from being built. "primitive" is listed because it
  // sits in the same object.
  d.ExpectObject({"primitive", "size"});
  return engine::BuildBoxMesh(BoxSize(d));
}

MeshPointer ReadPlane(const JsonNode& d) {
  d.ExpectObject({"primitive", "size", "segmentsX", "segmentsZ"});
  // C++ leaves the order in which arguments are evaluated open, so nothing may depend on which of
  // these members is read first.
  return engine::BuildPlaneMesh(PlaneSize(d), SegmentsOr(d, "segmentsX", 10), SegmentsOr(d, "segmentsZ", 10));
}

MeshPointer ReadSphere(const JsonNode& d) {
  d.ExpectObject({"primitive", "radius", "longitudeSegments", "latitudeSegments"});
  // Both segment counts are plain ints, so the compiler would not notice if longitude and latitude
  // were swapped.
  return engine::BuildSphereMesh(LengthOr(d, "radius", 0.5f), SegmentsOr(d, "longitudeSegments", 24),
                                 SegmentsOr(d, "latitudeSegments", 16));
}

MeshPointer ReadCylinder(const JsonNode& d) {
  d.ExpectObject({"primitive", "radius", "height", "segments"});
  return engine::BuildCylinderMesh(LengthOr(d, "radius", 0.5f), LengthOr(d, "height", 2.0f),
                                   SegmentsOr(d, "segments", 24));
}

MeshPointer ReadCone(const JsonNode& d) {
  d.ExpectObject({"primitive", "radius", "height", "segments"});
  return engine::BuildConeMesh(LengthOr(d, "radius", 0.5f), LengthOr(d, "height", 1.0f), SegmentsOr(d, "segments", 24));
}

MeshPointer ReadCapsule(const JsonNode& d) {
  d.ExpectObject({"primitive", "radius", "height", "segments", "ringsPerCap"});
  return engine::BuildCapsuleMesh(LengthOr(d, "radius", 0.5f), LengthOr(d, "height", 2.0f),
                                  SegmentsOr(d, "segments", 24), SegmentsOr(d, "ringsPerCap", 8));
}

using ReadPrimitive = MeshPointer (*)(const JsonNode&);

MeshPointer ReadMeshFile(const JsonNode& definition, const AssetFolder& folder) {
  definition.ExpectObject({"file", "mesh"});
  std::optional<std::string> meshName;
  if (definition.Has("mesh")) {
    meshName = definition.Child("mesh").AsString();
    // A "mesh" that is not a string ends the reading here; going on with an empty optional would
    // look the same as no name having been given.
    if (!meshName) return nullptr;
  }
  const JsonNode file = definition.Child("file");
  const std::optional<AssetFile> path = ReadAssetFile(file, folder);
  if (!path) return nullptr;
  GltfMesh read = ReadGltfMesh(folder, path->path, meshName);
  if (!read.mesh) {
    // The error is attached to the member it concerns: the mesh name when the reader says so, else
    // the file. The null mesh is then returned below.
    const JsonNode at = read.aboutTheName ? definition.Child("mesh") : file;
    at.Error("the model " + Quote(path->path) + " cannot be used: " + read.problem);
  }
  return read.mesh;
}

}  // namespace

std::shared_ptr<const engine::Mesh> ReadMesh(const JsonNode& definition, const AssetFolder& folder) {
  if (!definition.ExpectAnyObject()) return nullptr;
  // "file" is looked for first, so a definition with both forms is read as a file, and
  // ReadMeshFile does not list "primitive" among its members.
  if (definition.Has("file")) return ReadMeshFile(definition, folder);
  const std::optional<JsonNode> kind = definition.Required("primitive");
  if (!kind) return nullptr;
  // A new shape needs its reader and an entry in this table; the name on the left is what
  // definitions write.
  const std::optional<ReadPrimitive> read = ReadChoice<ReadPrimitive>(*kind, "primitive",
                                                                      {{"box", &ReadBox},
                                                                       {"plane", &ReadPlane},
                                                                       {"sphere", &ReadSphere},
                                                                       {"cylinder", &ReadCylinder},
                                                                       {"cone", &ReadCone},
                                                                       {"capsule", &ReadCapsule}});
  if (!read) return nullptr;
  return (*read)(definition);
}

}  // namespace content
