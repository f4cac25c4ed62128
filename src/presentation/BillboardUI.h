#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace game {

// A world-space interface element that always faces the way the camera
// looks (parallel to the view, not turned towards the camera's position),
// with the bag-full bubble shown while the bag is full.
class BillboardUI : public engine::ComponentOf<BillboardUI> {
 public:
  static void Describe(engine::ComponentTypeBuilder<BillboardUI>& type);

  engine::Ref<engine::SceneObject> BubbleFullBag;

 protected:
  void OnSetUp() override;
  // Late, so it sees where the camera went this frame.
  void OnLateFrame() override;

 private:
  engine::Ref<engine::Camera> cam_;
};

}  // namespace game
