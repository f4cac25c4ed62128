#include "content/ColliderBounds.h"

#include <memory>
#include <vector>

#include "content/JsonNode.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Finite.h"

namespace content {

namespace {

// World placements of the planned objects, worked out in the order the
// scene's transforms will work them out, so what overflows there overflows
// here. Parents come before their children in a plan.
class PlannedPlacements {
 public:
  explicit PlannedPlacements(const StagePlan& plan) : plan_(plan) {
    for (const PlannedObject& object : plan.objects) {
      const engine::Quaternion rotation = engine::Quaternion::Euler(object.rotation);
      rotations_.push_back(object.parent ? rotations_[*object.parent] * rotation : rotation);
      scales_.push_back(object.parent ? engine::Vector3::Scale(scales_[*object.parent], object.scale) : object.scale);
    }
  }

  engine::ColliderPlacement Of(std::size_t object, const engine::Vector3& center) const {
    return {TransformPoint(object, center), rotations_[object].Normalized(), scales_[object]};
  }

 private:
  engine::Vector3 TransformPoint(std::size_t object, engine::Vector3 point) const {
    for (std::optional<std::size_t> at = object; at; at = plan_.objects[*at].parent) {
      const PlannedObject& planned = plan_.objects[*at];
      point =
          planned.position + engine::Quaternion::Euler(planned.rotation) * engine::Vector3::Scale(planned.scale, point);
    }
    return point;
  }

  const StagePlan& plan_;
  std::vector<engine::Quaternion> rotations_;
  std::vector<engine::Vector3> scales_;
};

// A collider of the planned component's type with its authored fields; null
// for a component that is no collider.
std::unique_ptr<engine::Component> MakeCollider(const PlannedComponent& component) {
  if (dynamic_cast<const engine::Collider*>(component.registered->prototype.get()) == nullptr) return nullptr;
  std::unique_ptr<engine::Component> made = component.registered->make();
  for (const PlannedField& field : component.fields) field.declaration->set(*made, field.value);
  return made;
}

}  // namespace

void CheckColliderBounds(const StagePlan& plan, ErrorList& errors) {
  const PlannedPlacements placements(plan);
  for (std::size_t i = 0; i < plan.objects.size(); ++i) {
    const PlannedObject& object = plan.objects[i];
    for (std::size_t c = 0; c < object.components.size(); ++c) {
      const std::unique_ptr<engine::Component> made = MakeCollider(object.components[c]);
      if (made == nullptr) continue;
      const auto& collider = static_cast<const engine::Collider&>(*made);
      if (engine::IsFinite(engine::BoundsOf(collider.ShapeAt(placements.Of(i, collider.Center()))))) continue;
      errors.Add(object.pointer + "/components/" + std::to_string(c),
                 "this " + object.components[c].registered->type->Name() +
                     " does not fit in the world: with the scale and position of " + Quote(object.path) +
                     " and its parents, its bounds overflow");
    }
  }
}

}  // namespace content
