#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Mesh.h"
#include "render/gl/GpuMesh.h"
#include "render/gl/VertexLayout.h"

namespace render {

// Several renderers' meshes in one vertex array, each vertex carrying its
// renderer's InstanceData, so one plain draw gives the shaders exactly what
// an instanced draw of each would.
class MergedMesh {
 public:
  struct Part {
    const engine::Mesh* mesh;
    const InstanceData* instance;
  };

  explicit MergedMesh(const std::vector<Part>& parts);

  void Draw() const;
  std::size_t IndexCount() const { return buffers_.indexCount; }

 private:
  MeshBuffers buffers_;
};

}  // namespace render
