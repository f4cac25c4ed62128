#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "render/gl/GlFunctions.h"
#include "render/gl/VertexLayout.h"

namespace render {

// A mesh's vertices as uploaded.
std::vector<Vertex> VerticesOf(const engine::Mesh& mesh);
// Enables the vertex input at `location` and points it at the bound buffer.
void PointAt(int location, int floats, std::size_t offset, GLsizei stride);
// Points the four vertex inputs at a Vertex `base` bytes into each `stride`.
void PointAtVertex(std::size_t base, GLsizei stride);

// A vertex array with its vertex and index buffers, made bound and deleted
// together.
struct MeshBuffers {
  MeshBuffers();
  ~MeshBuffers();
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;

  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  std::size_t indexCount = 0;
};

// A mesh's vertices and triangles on the GPU, with the vertex array that
// draws them; per-instance inputs are pointed at a buffer of InstanceData
// before each draw.
class GpuMesh {
 public:
  explicit GpuMesh(const engine::Mesh& mesh);

  void Bind() const;
  // Points the per-instance inputs at `buffer`, from the instance at `first`.
  void UseInstances(GLuint buffer, std::size_t first) const;
  void DrawInstanced(int count) const;
  std::size_t IndexCount() const { return buffers_.indexCount; }

 private:
  MeshBuffers buffers_;
};

// Each mesh uploaded once, on first use; a mesh swapped in later is simply
// another entry.
class MeshCache {
 public:
  const GpuMesh& For(const std::shared_ptr<const engine::Mesh>& mesh);

 private:
  struct Entry {
    std::shared_ptr<const engine::Mesh> mesh;  // keeps the key's address unique
    std::unique_ptr<GpuMesh> gpu;
  };
  std::map<const engine::Mesh*, Entry> entries_;
};

}  // namespace render
