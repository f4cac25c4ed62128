/*
 * Bakes several meshes into one vertex and one index buffer, copying each part's instance data
 * into every one of its vertices. The parts are read only during construction, so the pointers in
 * them need not outlive it. Drawing then takes one call with no per-instance setup.
 */
#include "render/gl/MergedMesh.h"

#include <cstdint>

namespace render {

namespace {

struct MergedVertex {
  Vertex vertex;
  InstanceData instance;
};

// No divisor is set, so these inputs advance with each vertex, unlike the same locations in
// GpuMesh.
void PointAtInstanceData(GLsizei stride) {
  constexpr std::size_t base = offsetof(MergedVertex, instance);
  for (int column = 0; column < 4; ++column) {
    PointAt(attribute::kModel + column, 4,
            base + offsetof(InstanceData, model) + static_cast<std::size_t>(column) * 4 * sizeof(float), stride);
  }
  PointAt(attribute::kInstanceColor, 4, base + offsetof(InstanceData, color), stride);
  PointAt(attribute::kInstanceExtra, 4, base + offsetof(InstanceData, extra), stride);
  PointAt(attribute::kInstanceParams, 4, base + offsetof(InstanceData, params), stride);
  PointAt(attribute::kInstanceCenter, 4, base + offsetof(InstanceData, center), stride);
}

}  // namespace

MergedMesh::MergedMesh(const std::vector<Part>& parts) {
  std::vector<MergedVertex> vertices;
  std::vector<std::uint32_t> indices;
  for (const Part& part : parts) {
    // Indices count from the start of their own mesh, so they are shifted by the vertices already
    // merged: after a 24-vertex part, index 2 of the next becomes 26.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const Vertex& vertex : VerticesOf(*part.mesh)) vertices.push_back({vertex, *part.instance});
    for (const std::uint32_t index : part.mesh->Indices()) indices.push_back(first + index);
  }
  buffers_.indexCount = indices.size();
  const GlFunctions& g = gl();
  g.BindBuffer(GL_ARRAY_BUFFER, buffers_.vertexBuffer);
  g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MergedVertex)), vertices.data(),
               GL_STATIC_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(MergedVertex));
  PointAtVertex(offsetof(MergedVertex, vertex), stride);
  PointAtInstanceData(stride);
  // Recorded in the vertex array, which MeshBuffers left bound, so Draw needs to bind nothing
  // else.
  g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_.indexBuffer);
  g.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  g.BindVertexArray(0);
}

void MergedMesh::Draw() const {
  gl().BindVertexArray(buffers_.vertexArray);
  gl().DrawElements(GL_TRIANGLES, static_cast<GLsizei>(buffers_.indexCount), GL_UNSIGNED_INT, nullptr);
}

}  // namespace render
