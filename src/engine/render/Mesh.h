#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry/Shapes.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Picture.h"

namespace engine {

// What a mesh is made from: one normal and one uv per position, and three
// indices per triangle. A triangle's front is the side that
// Cross(b - a, c - a) points to: seen from the front its corners run
// clockwise on the screen. A uv of (0, 0) is a picture's first pixel, at its
// top left, and (1, 1) its last, at the bottom right.
struct MeshData {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;
  // Empty, or one linear RGBA colour per position that multiplies the
  // material's main colour.
  std::vector<Color> colors;
  // The texture the mesh's file gave it; null when none.
  std::shared_ptr<const Picture> baseColorTexture;
};

// An immutable triangle mesh in its object's local space, shared by every
// filter that shows it.
class Mesh {
 public:
  // Null when the data does not hold together: lists of different lengths
  // (colours may also be absent), indices not a whole number of triangles or
  // pointing past the positions.
  static std::shared_ptr<const Mesh> Create(MeshData data);

  const std::string& Name() const { return data_.name; }
  const std::vector<Vector3>& Positions() const { return data_.positions; }
  const std::vector<Vector3>& Normals() const { return data_.normals; }
  const std::vector<Vector2>& Uvs() const { return data_.uvs; }
  const std::vector<std::uint32_t>& Indices() const { return data_.indices; }
  const std::vector<Color>& Colors() const { return data_.colors; }
  const std::shared_ptr<const Picture>& BaseColorTexture() const { return data_.baseColorTexture; }
  std::size_t VertexCount() const { return data_.positions.size(); }
  std::size_t TriangleCount() const { return data_.indices.size() / 3; }
  // Of the positions; all zero for an empty mesh.
  const Aabb& Bounds() const { return bounds_; }

 private:
  explicit Mesh(MeshData data);

  MeshData data_;
  Aabb bounds_;
};

}  // namespace engine
