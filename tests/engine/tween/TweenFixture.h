#pragma once

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/math/MathTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {

// Objects from a real scene, tweened by a manager of the test's own so each
// test picks its frame times.
class TweenTest : public EngineTest {
 protected:
  SceneObject& MakeObject(const Vector3& position = Vector3::Zero(), SceneObject* parent = nullptr) {
    SceneObject& object = GetScene().CreateObject("Tweened", parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
  }
  void Advance(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.Advance(dt);
  }
  void DestroyNow(SceneObject& object) {
    GetScene().Destroy(object);
    GetScene().FlushDestroyed();
  }

  Random random{42};
  TweenManager tweens{random};
  std::vector<std::string> events;
};

}  // namespace engine::testing
