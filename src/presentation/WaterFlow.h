#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace game {

// Scrolls the normal map of a water surface. The surface gets its own
// material, so other surfaces sharing the water's material stay still.
class WaterFlow : public engine::ComponentOf<WaterFlow> {
 public:
  static void Describe(engine::ComponentTypeBuilder<WaterFlow>& type);

  engine::Vector2 flowSpeed{0.1f, 0.05f};  // texture units per second

  const engine::Vector2& CurrentOffset() const { return currentOffset_; }

 protected:
  void OnSetUp() override;
  void OnFrame() override;

 private:
  // The offset grows without wrapping; the texture repeats anyway.
  engine::Vector2 currentOffset_;
  // The surface's own copy, taken at set-up; null without a renderer.
  std::shared_ptr<engine::Material> mat_;
};

}  // namespace game
