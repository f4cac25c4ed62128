/*
 * Checks the data before a mesh is built from it, so a Mesh that exists has matching lists,
 * indices in range and its box worked out.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

namespace {

bool HoldsTogether(const MeshData& data) {
  const std::size_t count = data.positions.size();
  if (data.normals.size() != count || data.uvs.size() != count || data.indices.size() % 3 != 0) return false;
  if (!data.colors.empty() && data.colors.size() != count) return false;
  // With 4 positions, index 3 passes and 4 fails; an empty list passes.
  return std::all_of(data.indices.begin(), data.indices.end(), [count](std::uint32_t index) { return index < count; });
}

Aabb EnclosingBox(const std::vector<Vector3>& positions) {
  if (positions.empty()) return {};
  // Starts at the first position rather than zero, or the box of a mesh away from the origin would
  // stretch to it.
  Aabb bounds{positions.front(), positions.front()};
  for (const Vector3& position : positions) {
    bounds.min = Vector3::Min(bounds.min, position);
    bounds.max = Vector3::Max(bounds.max, position);
  }
  return bounds;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Create(MeshData data) {
  if (!HoldsTogether(data)) return nullptr;
  return std::shared_ptr<const Mesh>(new Mesh(std::move(data)));
}

// Reads data_, not the emptied parameter, so data_ must stay declared before bounds_.
Mesh::Mesh(MeshData data) : data_(std::move(data)), bounds_(EnclosingBox(data_.positions)) {}

}  // namespace engine
