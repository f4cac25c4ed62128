#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/PieceType.h"

namespace game {

// A collectable piece thrown out by a harvest. It tumbles, can be taken
// once a short delay has passed and freezes where it lies after a longer
// one. A bag that takes it makes it hop, spin and fly in; a full bag turns
// it away to drop and wait. Pooled pieces are reused, so every activation
// starts the piece afresh.
class SmallBlock : public engine::ComponentOf<SmallBlock> {
 public:
  static void Describe(engine::ComponentTypeBuilder<SmallBlock>& type);

  PieceType pieceType = PieceType::Block;
  float attractDelay = 0.8f;
  float groundStopDelay = 5.0f;

  bool CanBeAbsorbed() const { return canBeCollected_ && !isAbsorbing_; }
  // Flies the piece into `target`'s position; ignored while a flight runs.
  void StartAbsorb(engine::SceneObject& target);
  // The two delayed steps of every activation.
  void EnableCollect() { canBeCollected_ = true; }
  void StopPhysicsAndSpin();

  bool CanBeCollected() const { return canBeCollected_; }
  bool Stopped() const { return stopped_; }
  bool IsAbsorbing() const { return isAbsorbing_; }
  const engine::Vector3& OriginalScale() const { return originalScale_; }

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  static void Halt(engine::RigidBody& body);
  static void MakeDynamic(engine::RigidBody& body);
  engine::Routine AbsorbRoutine();
  void FlyInto(const engine::Vector3& bag);
  void Arrive();
  void DropBack();

  bool canBeCollected_ = false;
  bool stopped_ = false;
  bool isAbsorbing_ = false;
  engine::Ref<engine::SceneObject> absorbingTarget_;
  engine::Vector3 originalScale_ = engine::Vector3::One();
  engine::Ref<engine::RigidBody> rb_;
};

}  // namespace game
