/*
 * Uploads engine meshes to the GPU and draws many instances of each with one call. A vertex array
 * remembers the per-vertex layout and the index buffer from construction, while the per-instance
 * inputs are aimed at a caller's buffer before a draw. The order for a draw is Bind, UseInstances,
 * then DrawInstanced, as the last two act on the bound vertex array. The cache builds each GpuMesh
 * the first time its mesh is asked for.
 */
#include "render/gl/GpuMesh.h"

#include <vector>

#include "engine/math/Color.h"
#include "render/gl/VertexLayout.h"

namespace render {

// Positions, normals and uvs must each have VertexCount() entries; colours may be empty, which
// makes every vertex white.
std::vector<Vertex> VerticesOf(const engine::Mesh& mesh) {
  std::vector<Vertex> vertices(mesh.VertexCount());
  const std::vector<engine::Color>& colors = mesh.Colors();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const engine::Vector3& p = mesh.Positions()[i];
    const engine::Vector3& n = mesh.Normals()[i];
    const engine::Vector2& uv = mesh.Uvs()[i];
    const engine::Color c = colors.empty() ? engine::Color::White() : colors[i];
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
  }
  return vertices;
}

// The pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, and the setting is
// stored in the bound vertex array, so both must be bound beforehand.
void PointAt(int location, int floats, std::size_t offset, GLsizei stride) {
  gl().EnableVertexAttribArray(static_cast<GLuint>(location));
  gl().VertexAttribPointer(static_cast<GLuint>(location), floats, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offset));
}

void PointAtVertex(std::size_t base, GLsizei stride) {
  PointAt(attribute::kPosition, 3, base + offsetof(Vertex, position), stride);
  PointAt(attribute::kNormal, 3, base + offsetof(Vertex, normal), stride);
  PointAt(attribute::kUv, 2, base + offsetof(Vertex, uv), stride);
  PointAt(attribute::kColor, 4, base + offsetof(Vertex, color), stride);
}

// Leaves the vertex array bound so that the owner's constructor can record its layout straight
// away.
MeshBuffers::MeshBuffers() {
  const GlFunctions& g = gl();
  g.GenVertexArrays(1, &vertexArray);
  g.BindVertexArray(vertexArray);
  g.GenBuffers(1, &vertexBuffer);
  g.GenBuffers(1, &indexBuffer);
}

MeshBuffers::~MeshBuffers() {
  gl().DeleteVertexArrays(1, &vertexArray);
  gl().DeleteBuffers(1, &vertexBuffer);
  gl().DeleteBuffers(1, &indexBuffer);
}

GpuMesh::GpuMesh(const engine::Mesh& mesh) {
  const GlFunctions& g = gl();
  buffers_.indexCount = mesh.Indices().size();
  const std::vector<Vertex> vertices = VerticesOf(mesh);
  g.BindBuffer(GL_ARRAY_BUFFER, buffers_.vertexBuffer);
  g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  PointAtVertex(0, stride);
  // The index buffer binding is part of the vertex array, so it must be made while that array is
  // still bound.
  g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_.indexBuffer);
  g.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  // A divisor of 1 advances these inputs once per instance instead of once per vertex. The loop
  // relies on the locations from kModel to kInstanceCenter being consecutive.
  for (int location = attribute::kModel; location <= attribute::kInstanceCenter; ++location) {
    g.EnableVertexAttribArray(static_cast<GLuint>(location));
    g.VertexAttribDivisor(static_cast<GLuint>(location), 1);
  }
  // Unbinding keeps later buffer and attribute calls from altering this mesh's layout.
  g.BindVertexArray(0);
}

void GpuMesh::Bind() const { gl().BindVertexArray(buffers_.vertexArray); }

void GpuMesh::UseInstances(GLuint buffer, std::size_t first) const {
  gl().BindBuffer(GL_ARRAY_BUFFER, buffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // The draw call takes no starting instance, so the start is built into the pointers: first = 3
  // skips three whole InstanceData records.
  const std::size_t base = first * sizeof(InstanceData);
  for (int column = 0; column < 4; ++column) {
    // A matrix input takes four consecutive locations, one per column; column 2 starts 2 * 4 * 4 =
    // 32 bytes into the model matrix.
    gl().VertexAttribPointer(static_cast<GLuint>(attribute::kModel + column), 4, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(base + offsetof(InstanceData, model) +
                                                           static_cast<std::size_t>(column) * 4 * sizeof(float)));
  }
  const std::pair<int, std::size_t> vectors[] = {{attribute::kInstanceColor, offsetof(InstanceData, color)},
                                                 {attribute::kInstanceExtra, offsetof(InstanceData, extra)},
                                                 {attribute::kInstanceParams, offsetof(InstanceData, params)},
                                                 {attribute::kInstanceCenter, offsetof(InstanceData, center)}};
  for (const auto& [location, offset] : vectors) {
    gl().VertexAttribPointer(static_cast<GLuint>(location), 4, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(base + offset));
  }
}

void GpuMesh::DrawInstanced(int count) const {
  gl().DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(buffers_.indexCount), GL_UNSIGNED_INT, nullptr, count);
}

// Entries are never removed, so a returned reference lasts as long as the cache.
const GpuMesh& MeshCache::For(const std::shared_ptr<const engine::Mesh>& mesh) {
  Entry& entry = entries_[mesh.get()];
  if (!entry.gpu) {
    entry.mesh = mesh;
    entry.gpu = std::make_unique<GpuMesh>(*mesh);
  }
  return *entry.gpu;
}

}  // namespace render
