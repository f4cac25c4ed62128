#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry/Shapes.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "render/gl/VertexLayout.h"
#include "render/scene/Frustum.h"
#include "render/scene/SurfaceKind.h"

namespace render {

// One running renderer as this frame draws it.
struct DrawnRenderer {
  SurfaceKind kind;
  std::shared_ptr<engine::Material> material;  // null: plain white Standard
  std::shared_ptr<const engine::Mesh> mesh;
  bool blended;
  engine::Aabb bounds;  // in the world
  InstanceData instance;
  const void* source = nullptr;  // the MeshRenderer, to know it again next frame
  bool batched = false;          // drawn in a static batch this frame
};

// Whether it throws a shadow: solid Standard surfaces that stand up.
bool CastsShadow(const DrawnRenderer& renderer);

// The texture a surface samples: its material's, else its mesh file's.
engine::TextureSlot MainTexture(const engine::Material* material, const engine::Mesh& mesh);

// The renderers that share a shader, a mesh and a texture (for water, a
// material), drawn with one instanced call; `material` is the first one's.
struct Batch {
  SurfaceKind kind;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<const engine::Mesh> mesh;
  bool blended;
  std::vector<InstanceData> instances;
  float farthest = 0;             // of its instances from the camera, for blended ones
  std::size_t firstInstance = 0;  // where its instances start in the frame's buffer
};

// Every active, visible renderer with a mesh, in creation order.
std::vector<DrawnRenderer> CollectRenderers(engine::RenderSettings& settings);

// The renderers `keep` accepts, grouped in batches in the order each group
// first appears; blended batches come last, farthest first, and their
// instances farthest first.
std::vector<Batch> Batches(const std::vector<DrawnRenderer>& renderers,
                           const std::function<bool(const DrawnRenderer&)>& keep, const engine::Vector3& eye);

}  // namespace render
