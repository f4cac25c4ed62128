#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/EngineFixture.h"

namespace engine::testing {
namespace {

// Busy in every way a stage is: random waits, shakes, jumps, copies made and
// destroyed. Its whole state ends up in a digest of bit patterns.
class Wanderer : public ComponentOf<Wanderer> {
 public:
  Ref<SceneObject> spawnTemplate;

 protected:
  void OnSetUp() override {
    Random& random = GetEngine().GetRandom();
    GetEngine().GetTweens().ShakePosition(Object(), 1.0f, Vector3(0.3f, 0.3f, 0.3f), 10, 90, false, false).SetLoops(-1);
    StartRoutine(Wander(random.Range(0.05f, 0.3f)));
  }

 private:
  Routine Wander(float pause) {
    Random& random = GetEngine().GetRandom();
    for (;;) {
      co_await Seconds(pause);
      const float x = random.Range(-5.0f, 5.0f);
      const float z = random.Range(-5.0f, 5.0f);
      GetEngine().GetTweens().Jump(Object(), Vector3(x, 0, z), 1.5f, 1, 0.4f);
      if (spawnTemplate && random.Value() < 0.2f) {
        SceneObject& copy =
            GetEngine().GetScene().Instantiate(*spawnTemplate, GetTransform().Position(), Quaternion::Identity());
        GetEngine().GetScene().Destroy(copy, random.Range(0.1f, 1.0f));
      }
    }
  }
};

std::uint64_t Digest(Scene& scene) {
  std::uint64_t digest = 1469598103934665603ull;
  const auto mix = [&digest](float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    digest = (digest ^ bits) * 1099511628211ull;
  };
  for (SceneObject* root : scene.Roots()) {
    const Vector3 position = root->GetTransform().Position();
    mix(position.x);
    mix(position.y);
    mix(position.z);
  }
  mix(static_cast<float>(scene.ObjectCount()));
  return digest;
}

std::uint64_t RunWorld(std::uint64_t seed) {
  Engine engine(EngineOptions{.seed = seed, .preferencesStorage = nullptr, .stagesFolder = {}});
  engine.GetLog().SetEchoToStandardError(false);
  Scene& scene = engine.GetScene();
  SceneObject& spark = scene.CreateTemplate("Spark");
  spark.AddComponent<Wanderer>();
  for (int i = 0; i < 40; ++i) {
    scene.CreateObject("Wanderer").AddComponent<Wanderer>().spawnTemplate = Ref<SceneObject>(spark);
  }
  for (int frame = 0; frame < 300; ++frame) engine.RunFrame(kFrameTime);
  return Digest(scene);
}

TEST(DeterminismTest, SameSeedSameRunBitForBit) {
  const std::uint64_t first = RunWorld(42);
  EXPECT_EQ(first, RunWorld(42));
  EXPECT_NE(first, RunWorld(43));
}

}  // namespace
}  // namespace engine::testing
