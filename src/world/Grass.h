#pragma once

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/PieceType.h"

namespace game {

// One grass tuft. A hit the weapon level allows shakes it, throws fragments
// and cuts it shorter; at no health it dies for good, every second tuft cut
// down throws a piece towards the player, and its Parent is hidden shortly
// after. While the buff runs any hit cuts it down.
class Grass : public engine::ComponentOf<Grass> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Grass>& type);

  // Empty for a kind that has no piece.
  static std::string GetPoolTagByPieceType(PieceType type);

  engine::Ref<engine::SceneObject> Parent;
  int limitLevel = 1;  // the lowest weapon level that cuts it
  int maxHealth = 2;
  int health = 2;  // maxHealth from set-up on; may go below zero
  float minHeight = 0.8f;
  float maxHeight = 1;
  // Only whether it is set counts: the piece itself comes from the pool.
  engine::Ref<engine::SceneObject> smallBlockPrefab;
  PieceType pieceType = PieceType::Block;
  engine::Ref<engine::MeshRenderer> rend;
  bool die = false;
  std::string fragmentPoolTag = "Fragment";
  float forceStrength = 7;
  float upwardStrength = 1.8f;

  // Every check waits for the damage to land, so a tuft that dies in the
  // meantime ignores what was already on its way.
  void TakeDamage(int damage, float delay);

 protected:
  void OnSetUp() override;

 private:
  engine::Routine DamageAfter(int damage, float delay);
  void ApplyDamage(int damage);
  void UpdateCutHeight();
  void WriteCutShader(float cutHeight, float highlight);
  void ThrowFragments(int count);
  void ThrowPiece();
  engine::Routine HideParentAfter(float delay);
};

}  // namespace game
