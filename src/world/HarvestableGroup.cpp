/*
 * Gives a group a random quarter turn at set-up, then destroys its object on the first frame in
 * which no direct child carries the tag that the derived class returns from MemberTag.
 */
#include "world/HarvestableGroup.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

constexpr float kQuarterTurnChance = 0.5f;
constexpr float kQuarterTurnDegrees = 90.0f;

}  // namespace

void HarvestableGroup::OnSetUp() {
  engine::Transform& transform = GetTransform();
  engine::Vector3 angles = transform.EulerAngles();
  angles.y = GetRandom().Value() < kQuarterTurnChance ? 0.0f : kQuarterTurnDegrees;
  transform.SetEulerAngles(angles);
}

void HarvestableGroup::OnFrame() {
  if (isDestroyed || HasMember()) return;
  // Set before the destroy request, so a further frame returns early and does not ask again.
  isDestroyed = true;
  GetScene().Destroy(Object());
}

// Every group asks every frame, so it stops at the first member it meets.
bool HarvestableGroup::HasMember() const {
  const auto& children = Object().Children();
  const std::string_view tag = MemberTag();
  // An empty child list yields false, so a childless group goes on its first frame.
  return std::any_of(children.begin(), children.end(),
                     [tag](const engine::SceneObject* child) { return child->CompareTag(tag); });
}

}  // namespace game
