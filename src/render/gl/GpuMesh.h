#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "engine/render/Mesh.h"
#include "render/gl/GlFunctions.h"

namespace render {

// A mesh's vertices and triangles on the GPU, with the vertex array that
// draws them; per-instance inputs are pointed at a buffer of InstanceData
// before each draw.
class GpuMesh {
 public:
  explicit GpuMesh(const engine::Mesh& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Bind() const;
  // Points the per-instance inputs at `buffer`, from the instance at `first`.
  void UseInstances(GLuint buffer, std::size_t first) const;
  void DrawInstanced(int count) const;
  std::size_t IndexCount() const { return indexCount_; }

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::size_t indexCount_ = 0;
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
