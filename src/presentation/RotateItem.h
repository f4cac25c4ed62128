#pragma once

#include "engine/scene/Component.h"

namespace game {

// A turntable for a displayed item: it sets the item, its child, at a
// showing tilt and turns about its own up axis.
class RotateItem : public engine::ComponentOf<RotateItem> {
 public:
  static void Describe(engine::ComponentTypeBuilder<RotateItem>& type);

  engine::Ref<engine::SceneObject> model;
  float rotationSpeed = 45.0f;  // degrees per second

 protected:
  void OnSetUp() override;
  void OnFrame() override;
};

}  // namespace game
