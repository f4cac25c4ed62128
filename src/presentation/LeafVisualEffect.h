#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace game {

// A resource token (leaf, wood, ore, gem) that flies from where it was
// placed to a point, spinning once on the way, and shrinks away on arrival.
// It hides itself at the end, which hands a pooled token back to its pool.
class LeafVisualEffect : public engine::ComponentOf<LeafVisualEffect> {
 public:
  static void Describe(engine::ComponentTypeBuilder<LeafVisualEffect>& type);

  engine::Vector3 targetPosition;
  engine::Vector3 originalScale;

  // Place the token at its start first.
  void SetTarget(const engine::Vector3& target);
  // Sends a token just taken from a pool or copied; a missing token, or one
  // without the effect, goes nowhere.
  static void Send(engine::SceneObject* token, const engine::Vector3& target);
  // Copies a token template at `start`, unturned, and sends the copy; it is
  // never destroyed, only hidden at the end of its flight.
  static void SendCopy(engine::Scene& scene, const engine::SceneObject& token, const engine::Vector3& start,
                       const engine::Vector3& target);

 protected:
  void OnCreate() override;
  void OnActivate() override;
};

}  // namespace game
