#include "world/GrassSway.h"

#include "engine/core/GameTime.h"
#include "engine/math/Trigonometry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace game {

void GrassSway::Describe(engine::ComponentTypeBuilder<GrassSway>& type) {
  type.Name("GrassSway")
      .Field("swayAmount", &GrassSway::swayAmount)
      .Field("swaySpeed", &GrassSway::swaySpeed)
      .State("startRot", &GrassSway::startRot_);
}

void GrassSway::OnSetUp() { startRot_ = GetTransform().Rotation(); }

void GrassSway::OnFrame() {
  const float swing = engine::Sin(static_cast<float>(GetTime().Now()) * swaySpeed);
  GetTransform().SetRotation(startRot_ * engine::Quaternion::AngleAxis(swayAmount * swing, engine::Vector3::Up()));
}

}  // namespace game
