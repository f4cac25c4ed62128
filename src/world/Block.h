#pragma once

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

// A breakable block: hits take the weapon's damage, flatten it in steps and
// now and then throw a fragment and a leaf piece; at zero or below it is
// gone 0.2 s later.
class Block : public engine::ComponentOf<Block> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Block>& type);

  engine::Ref<engine::SceneObject> TopPlane;
  int maxHealth = 2;
  int health = 2;  // maxHealth from set-up on; may go below zero
  engine::Ref<engine::SceneObject> smallBlockPrefab;
  engine::Color originalColor = engine::Color::White();
  bool die = false;
  engine::Ref<engine::MeshRenderer> rendererObject;
  engine::Ref<engine::SceneObject> transformObject;
  engine::Ref<engine::SceneObject> hitFragmentPrefab;
  float forceStrength = 8;
  float upwardStrength = 1.5f;

  // Applied now when `delay` is zero or less, else after it.
  void TakeDamage(int damage, float delay);

 protected:
  void OnSetUp() override;

 private:
  engine::Routine DelayedDamage(int damage, float delay);
  void ApplyDamage(int damage);
  void ShowHealth();
  void ThrowFragments(int count);
  void ThrowPiece();
};

}  // namespace game
