/*
 * Turns a patch to 0 or 90 degrees at set-up, then looks through its direct children each frame
 * and destroys the patch's object once none has the tag.
 */
#include "world/Grasses.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

constexpr float kQuarterTurnChance = 0.5f;
constexpr float kQuarterTurnDegrees = 90;

}  // namespace

void Grasses::Describe(engine::ComponentTypeBuilder<Grasses>& type) {
  type.Name("Grasses").State("isDestroyed", &Grasses::isDestroyed).Traced("isDestroyed");
}

void Grasses::OnSetUp() {
  engine::Vector3 angles = GetTransform().EulerAngles();
  // A draw of 0.3 gives 0 degrees and 0.7 gives 90; the earlier y angle is discarded, x and z are
  // kept.
  angles.y = GetRandom().Value() < kQuarterTurnChance ? 0 : kQuarterTurnDegrees;
  GetTransform().SetEulerAngles(angles);
}

// Runs every frame in every patch, so it stops at the first tuft it meets.
void Grasses::OnFrame() {
  if (isDestroyed || HasTuft()) return;
  isDestroyed = true;
  GetScene().Destroy(Object());
}

bool Grasses::HasTuft() const {
  const auto& children = Object().Children();
  return std::any_of(children.begin(), children.end(),
                     [](const engine::SceneObject* child) { return child->CompareTag("Grass"); });
}

}  // namespace game
