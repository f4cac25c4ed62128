#include "player/Bag.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "player/SmallBlock.h"

namespace game {

void Bag::Describe(engine::ComponentTypeBuilder<Bag>& type) {
  type.Name("Bag").Field("detectRadius", &Bag::detectRadius).Range(0, 1000);
}

// Pieces already in flight still count as room, so more may start than fit;
// each is checked again when it arrives. The buff gives no extra room here.
void Bag::OnFrame() {
  const GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  const int space = game->GetAvailableSpace();
  if (space <= 0) return;
  GetEngine().GetPhysics().OverlapSphere(GetTransform().Position(), detectRadius, engine::kAllLayers, found_);
  int started = 0;
  for (engine::Collider* collider : found_) {
    SmallBlock* piece = collider->Object().GetComponent<SmallBlock>();
    if (piece == nullptr || !piece->CanBeAbsorbed()) continue;
    piece->StartAbsorb(Object());
    if (++started >= space) return;
  }
}

}  // namespace game
