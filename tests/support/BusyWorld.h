#pragma once

#include <cstdint>
#include <cstring>

#include "engine/Engine.h"
#include "engine/scene/Ref.h"

// A seeded world busy in every way a stage is: random waits, shakes, turns,
// jumps, copies made and destroyed. Its digest covers every root's pose each
// frame, so two runs, or two builds, agree only if they agree bit for bit.
namespace engine::busyworld {

class Wanderer : public ComponentOf<Wanderer> {
 public:
  Ref<SceneObject> spawnTemplate;

 protected:
  void OnSetUp() override {
    TweenManager& tweens = GetEngine().GetTweens();
    tweens.ShakePosition(Object(), 1.0f, Vector3(0.3f, 0.3f, 0.3f), 10, 90, false, false).SetLoops(-1);
    tweens.Rotate(Object(), Vector3(0, 360, 0), 0.8f, RotateMode::FastBeyond360).SetEase(Ease::InOutSine).SetLoops(-1);
    StartRoutine(Wander(GetEngine().GetRandom().Range(0.05f, 0.3f)));
  }

 private:
  Routine Wander(float pause) {
    Random& random = GetEngine().GetRandom();
    for (;;) {
      co_await Seconds(pause);
      const float x = random.Range(-5.0f, 5.0f);
      const float z = random.Range(-5.0f, 5.0f);
      GetEngine().GetTweens().Jump(Object(), Vector3(x, 0, z), 1.5f, 1, 0.4f).SetEase(Ease::OutSine);
      const Quaternion facing = Quaternion::LookRotation(Vector3(x, 1, z));
      GetTransform().SetRotation(Quaternion::Slerp(GetTransform().Rotation(), facing, 0.3f));
      if (spawnTemplate && random.Value() < 0.2f) {
        Scene& scene = GetEngine().GetScene();
        SceneObject& copy = scene.Instantiate(*spawnTemplate, GetTransform().Position(), Quaternion::Identity());
        scene.Destroy(copy, random.Range(0.1f, 1.0f));
      }
    }
  }
};

inline void Mix(std::uint64_t& digest, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  digest = (digest ^ bits) * 1099511628211ull;
}

// Runs the world for `frames` frames of 1/30 s and returns its digest.
inline std::uint64_t Run(std::uint64_t seed, int frames) {
  EngineOptions options;
  options.seed = seed;
  Engine engine(std::move(options));
  engine.GetLog().SetEchoToStandardError(false);
  Scene& scene = engine.GetScene();
  SceneObject& spark = scene.CreateTemplate("Spark");
  spark.AddComponent<Wanderer>();
  for (int i = 0; i < 40; ++i) {
    scene.CreateObject("Wanderer").AddComponent<Wanderer>().spawnTemplate = Ref<SceneObject>(spark);
  }
  std::uint64_t digest = 1469598103934665603ull;
  for (int frame = 0; frame < frames; ++frame) {
    engine.RunFrame(1.0f / 30.0f);
    for (SceneObject* root : scene.Roots()) {
      const Vector3 position = root->GetTransform().Position();
      const Vector3 angles = root->GetTransform().EulerAngles();
      for (const float value : {position.x, position.y, position.z, angles.x, angles.y, angles.z}) Mix(digest, value);
    }
  }
  Mix(digest, static_cast<float>(scene.ObjectCount()));
  return digest;
}

}  // namespace engine::busyworld
