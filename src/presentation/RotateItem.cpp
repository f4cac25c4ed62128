/*
 * Poses a referenced item once at set-up, then turns this component's own object every frame; the
 * item follows only as that object's child.
 */
#include "presentation/RotateItem.h"

#include "engine/core/GameTime.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

const engine::Vector3 kModelPosition{-0.4f, 1.4f, -0.4f};
constexpr float kModelTiltDegrees = 65.0f;

}  // namespace

void RotateItem::Describe(engine::ComponentTypeBuilder<RotateItem>& type) {
  type.Name("RotateItem")
      .Field("model", &RotateItem::model)
      .Field("rotationSpeed", &RotateItem::rotationSpeed)
      .Range(-36000, 36000);
}

void RotateItem::OnSetUp() {
  engine::SceneObject* item = model.Get();
  if (item == nullptr) return;
  item->GetTransform().SetLocalPosition(kModelPosition);
  item->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, kModelTiltDegrees));
}

void RotateItem::OnFrame() { GetTransform().Rotate({0, rotationSpeed * GetTime().DeltaTime(), 0}); }

}  // namespace game
