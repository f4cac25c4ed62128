#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

// Which mesh its object's renderer draws; swap it at any time.
class MeshFilter : public ComponentOf<MeshFilter> {
 public:
  static void Describe(ComponentTypeBuilder<MeshFilter>& type) {
    type.Name("MeshFilter").Field("mesh", &MeshFilter::mesh).Required();
  }

  std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
