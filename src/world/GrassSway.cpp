#include "world/GrassSway.h"

#include "engine/core/GameTime.h"
#include "engine/math/Trigonometry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

// The turn at one moment for one amount and speed. A field's tufts mostly
// share both, and the trigonometry is most of a sway's cost, so the last
// turn worked out is kept for the next tuft that asks the same.
engine::Quaternion SwayTurn(double now, float amount, float speed) {
  struct Turn {
    double now;
    float amount;
    float speed;
    engine::Quaternion rotation;
  };
  static Turn last{-1, 0, 0, engine::Quaternion::Identity()};
  if (now != last.now || amount != last.amount || speed != last.speed) {
    const float degrees = amount * engine::Sin(static_cast<float>(now) * speed);
    last = {now, amount, speed, engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up())};
  }
  return last.rotation;
}

}  // namespace

void GrassSway::Describe(engine::ComponentTypeBuilder<GrassSway>& type) {
  type.Name("GrassSway")
      .Field("swayAmount", &GrassSway::swayAmount)
      .Range(-360, 360)
      .Field("swaySpeed", &GrassSway::swaySpeed)
      .Range(-100, 100)
      .State("startRot", &GrassSway::startRot_);
}

void GrassSway::OnSetUp() { startRot_ = GetTransform().Rotation(); }

void GrassSway::OnFrame() {
  GetTransform().SetRotation(startRot_ * SwayTurn(GetTime().Now(), swayAmount, swaySpeed));
}

}  // namespace game
