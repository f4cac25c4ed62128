#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/Image.h"

namespace game {

class GameManager;

// The one on-screen arrow that says where to go next: the selling zone when
// the bag is full, the upgrade zone when a level there is affordable and
// close, else the next checkpoint. Near a destination it hovers over it;
// otherwise it sits on the screen's edge, turned towards it.
class NavigationArrow : public engine::ComponentOf<NavigationArrow> {
 public:
  static void Describe(engine::ComponentTypeBuilder<NavigationArrow>& type);
  // The first running arrow of the scene, in scene order.
  static NavigationArrow* FirstInScene(const engine::Scene& scene);

  engine::Ref<engine::Image> ArrowImage;
  engine::Ref<engine::ElementRect> arrowUI;  // on a screen canvas, with a CanvasGroup
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> sellingZone;
  engine::Ref<engine::SceneObject> upgradeZone;
  std::vector<engine::Ref<engine::SceneObject>> checkpoints;  // in the order they are to be reached
  float upgradeZoneMaxDistance = 6;
  float screenEdgeOffset = 200;  // pixels
  float nearThreshold = 4;
  int currentCheckpointIndex = 0;

  // Also tints the arrow by the kind of destination; null when there is none.
  engine::SceneObject* GetTarget();
  // Only the checkpoint that is next counts: checkpoints are taken in order.
  void ReachCheckpoint(const engine::SceneObject* checkpoint);
  // The same for content, which names the checkpoint by its path.
  void ReachCheckpoint(const std::string& checkpointPath);
  // What the arrow points at since its last frame, as a player sees it; null
  // while it is hidden.
  const engine::SceneObject* ShownDestination() const { return shown_.Get(); }

 protected:
  void OnFrame() override;

 private:
  bool CanUpgradeNearby(const GameManager& game, int level, const std::vector<int>& costs) const;
  // The entry at currentCheckpointIndex; null once every one is reached.
  const engine::Ref<engine::SceneObject>* NextCheckpoint() const;
  void Tint(const engine::Color& color);
  void PlaceNear(engine::Transform& arrow, const engine::Vector3& screenPoint) const;
  void PlaceAtEdge(engine::Transform& arrow, const engine::Vector3& toDestination, const engine::Camera& camera) const;

  engine::Ref<engine::SceneObject> shown_;
};

}  // namespace game
