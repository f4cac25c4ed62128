/*
 * Runs one timer against two limits: the scale reaches zero at shrinkDuration, and the object is
 * hidden at lifeTime. Activation restores the scale and the timer, so the object can be used
 * again.
 */
#include "presentation/ShrinkAndVanish.h"

#include <algorithm>

#include "engine/core/GameTime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void ShrinkAndVanish::Describe(engine::ComponentTypeBuilder<ShrinkAndVanish>& type) {
  type.Name("ShrinkAndVanish")
      .Field("shrinkDuration", &ShrinkAndVanish::shrinkDuration)
      .Range(0, 3600)
      .Field("lifeTime", &ShrinkAndVanish::lifeTime)
      .Range(0, 3600)
      .State("initialScale", &ShrinkAndVanish::initialScale)
      .State("timer", &ShrinkAndVanish::timer)
      .State("isActive", &ShrinkAndVanish::isActive)
      .Traced("isActive");
}

void ShrinkAndVanish::OnCreate() {
  initialScale = GetTransform().LocalScale();
  isActive = true;
  timer = 0;
}

void ShrinkAndVanish::OnActivate() {
  GetTransform().SetLocalScale(initialScale);
  isActive = true;
  timer = 0;
}

void ShrinkAndVanish::OnFrame() {
  if (!isActive) return;
  timer += GetTime().DeltaTime();
  // Past the shrink it holds at nothing, not at the last step's sliver.
  const float shrunk = timer < shrinkDuration ? std::clamp(timer / shrinkDuration, 0.0f, 1.0f) : 1.0f;
  // Worked from the initial scale, so steps do not compound: 0.1 seconds into a 0.4 second shrink
  // leaves 0.75 of it. A zero duration never reaches the division.
  GetTransform().SetLocalScale(initialScale * (1 - shrunk));
  if (timer >= lifeTime) {
    Object().SetActive(false);
    isActive = false;
  }
}

}  // namespace game
