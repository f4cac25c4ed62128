/*
 * Late in the frame, turns this object to the main camera's viewing direction and matches the
 * bubble's visibility to the bag's state.
 */
#include "presentation/BillboardUI.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"

namespace game {

void BillboardUI::Describe(engine::ComponentTypeBuilder<BillboardUI>& type) {
  type.Name("BillboardUI").State("cam", &BillboardUI::cam_).Field("BubbleFullBag", &BillboardUI::BubbleFullBag);
}

void BillboardUI::OnSetUp() { cam_ = engine::Camera::Main(GetEngine()); }

void BillboardUI::OnLateFrame() {
  const engine::Camera* camera = cam_.Get();
  // With no camera the bubble keeps its last state too, as the return skips both updates.
  if (camera == nullptr) return;
  GetTransform().SetRotation(engine::Quaternion::LookRotation(camera->GetTransform().Forward()));
  const GameManager* game = GameManager::Instance();
  engine::SetActive(BubbleFullBag, game != nullptr && game->IsBagFull());
}

}  // namespace game
