/*
 * Builds a scene from a seed, steps it frame by frame and folds what happens into one 64-bit
 * number. Run owns the engine and the digest and hands the digest by pointer to the zones and the
 * placed wanderers, which mix in their events during a frame; Run itself mixes in the poses after
 * it. Wanderers and the walker draw from the engine's own generator, so the seed and the order of
 * the draws decide what they do.
 */
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Ref.h"
#include "support/AnimatorDefinitions.h"

// A seeded world busy in every way a stage is: random waits, shakes, turns,
// jumps, copies made and destroyed, thrown pieces that bounce and settle, a
// walking character, trigger zones and clip events. Its digest covers every
// root's pose each frame and every trigger and clip event in order, so two
// runs, or two builds, agree only if they agree bit for bit.
namespace engine::busyworld {

// Works on the raw bits, so the smallest rounding difference changes the result. The
// multiplication after each xor makes the order of the values count, and the unsigned product
// simply wraps.
inline void Mix(std::uint64_t& digest, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  digest = (digest ^ bits) * 1099511628211ull;
}

// Notes every enter and leave it hears.
class Zone : public ComponentOf<Zone> {
 public:
  std::uint64_t* digest = nullptr;
  float id = 0;

 protected:
  // Zone 3 mixes in 3 on entry and -3 on leaving, so the two differ in the digest.
  void OnTriggerEnter(Collider&) override { Mix(*digest, id); }
  void OnTriggerLeave(Collider&) override { Mix(*digest, -id); }
};

class Wanderer : public ComponentOf<Wanderer> {
 public:
  static void Describe(ComponentTypeBuilder<Wanderer>& type) {
    // The clip events of BeatController name this operation, which is how they reach Beat.
    type.Name("Wanderer").Operation("Beat", &Wanderer::Beat);
  }

  // Run sets these on the forty placed wanderers only. On the spark copies they stay empty, so a
  // spark wanders about but makes no further copies.
  Ref<SceneObject> spawnTemplate;
  Ref<SceneObject> pieceTemplate;
  std::uint64_t* digest = nullptr;

  void Beat(int strength) {
    Mix(*digest, static_cast<float>(strength));
    Mix(*digest, static_cast<float>(GetEngine().GetTime().Now()));
  }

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
      // x and z are drawn in separate statements because C++ leaves the evaluation order of
      // function arguments open, and another build might swap the two draws.
      const float x = random.Range(-5.0f, 5.0f);
      const float z = random.Range(-5.0f, 5.0f);
      GetEngine().GetTweens().Jump(Object(), Vector3(x, 0, z), 1.5f, 1, 0.4f).SetEase(Ease::OutSine);
      // The upward 1 keeps the direction from ever being zero, even if x and z both are.
      const Quaternion facing = Quaternion::LookRotation(Vector3(x, 1, z));
      GetTransform().SetRotation(Quaternion::Slerp(GetTransform().Rotation(), facing, 0.3f));
      // Without a template the test stops before the draw, so a spark uses up no random number
      // here.
      if (spawnTemplate && random.Value() < 0.2f) {
        Scene& scene = GetEngine().GetScene();
        SceneObject& copy = scene.Instantiate(*spawnTemplate, GetTransform().Position(), Quaternion::Identity());
        scene.Destroy(copy, random.Range(0.1f, 1.0f));
      }
      if (pieceTemplate && random.Value() < 0.5f) Throw(random);
    }
  }

  void Throw(Random& random) {
    Scene& scene = GetEngine().GetScene();
    const Vector3 from = GetTransform().Position() + Vector3(0, 1, 0);
    SceneObject& piece = scene.Instantiate(*pieceTemplate, from, Quaternion::Identity());
    auto* body = piece.GetComponent<RigidBody>();
    const Vector3 push = random.InsideUnitSphere() * 3.0f;
    // The random part is at most 3 long, so the upward part lies between 1 and 7 and a piece
    // always starts upwards.
    body->AddImpulse(push + Vector3(0, 4, 0));
    body->AddTorqueImpulse(random.InsideUnitSphere() * 5.0f);
    scene.Destroy(piece, random.Range(1.0f, 4.0f));
  }
};

// Walks in a new random direction every second and falls when off ground.
class Walker : public ComponentOf<Walker> {
 protected:
  void OnSetUp() override { StartRoutine(Turn()); }
  void OnFrame() override {
    auto* mover = Object().GetComponent<CharacterMover>();
    const float dt = GetEngine().GetTime().DeltaTime();
    mover->Move(direction_ * (4.0f * dt));
    if (!mover->IsGrounded()) {
      // At 30 frames a second the fall speeds up by 0.327 each frame. Landing sets it to -2, not
      // 0, so the next fall starts at about -2.33.
      fall_ -= 9.81f * dt;
      mover->Move(Vector3(0, fall_ * dt, 0));
    } else if (fall_ < 0) {
      fall_ = -2;
    }
  }

 private:
  Routine Turn() {
    for (;;) {
      direction_ = GetEngine().GetRandom().OnUnitSphere();
      // Dropping y without rescaling leaves a length between 0 and 1, so the walking speed differs
      // from turn to turn and is at most 4.
      direction_.y = 0;
      co_await Seconds(1.0);
    }
  }
  Vector3 direction_;
  float fall_ = 0;
};

// Idles with a beat; a "Pulse" trigger plays a short pulse from any state.
inline std::shared_ptr<const AnimatorController> BeatController() {
  using namespace engine::testing;
  AnimatorControllerDefinition definition;
  definition.parameters.push_back(Parameter("Pulse", ParameterKind::Trigger));
  definition.states.push_back(Clip("Idle", 0.7f, true, {{0.5f, "Beat", 1}}));
  definition.states.push_back(Clip("Pulse", 0.3f, false, {{0.0f, "Beat", 2}, {1.0f, "Beat", 3}}));
  definition.transitions.push_back(FromAny("Pulse", {IsSet("Pulse")}));
  definition.transitions.push_back(OnEnd("Pulse", "Idle"));
  definition.defaultState = "Idle";
  return AnimatorController::Make(std::move(definition));
}

// Static scenery the pieces land on and the walker bumps into, and zones that
// note who passes.
inline void BuildScenery(Scene& scene, std::uint64_t& digest) {
  for (int i = 0; i < 6; ++i) {
    SceneObject& block = scene.CreateObject("Block");
    block.GetTransform().SetPosition(Vector3(-5.0f + 2.0f * i, 0.5f, static_cast<float>(i % 3) - 1.0f));
    block.GetTransform().SetEulerAngles(Vector3(0, 15.0f * i, 0));
    block.AddComponent<BoxCollider>().SetSize(Vector3(1.5f, 1.0f, 1.5f));
  }
  for (int i = 0; i < 8; ++i) {
    SceneObject& zone = scene.CreateObject("Zone");
    // Zones are 2 wide but only 1.7 apart, so neighbours overlap and a body can be in two at once.
    zone.GetTransform().SetPosition(Vector3(-6.0f + 1.7f * i, 0.5f, 2.0f - 0.6f * i));
    auto& volume = zone.AddComponent<BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize(Vector3(2, 1, 2));
    auto& notes = zone.AddComponent<Zone>();
    notes.digest = &digest;
    notes.id = static_cast<float>(i + 1);
  }
  SceneObject& walker = scene.CreateObject("Walker");
  walker.GetTransform().SetPosition(Vector3(0, 3, 0));
  walker.AddComponent<CharacterMover>();
  walker.AddComponent<Walker>();
}

// Runs the world for `frames` frames of 1/30 s and returns its digest.
inline std::uint64_t Run(std::uint64_t seed, int frames) {
  EngineOptions options;
  options.seed = seed;
  Engine engine(std::move(options));
  engine.GetLog().SetEchoToStandardError(false);
  Scene& scene = engine.GetScene();
  std::uint64_t digest = 1469598103934665603ull;
  SceneObject& spark = scene.CreateTemplate("Spark");
  spark.AddComponent<Wanderer>();
  SceneObject& piece = scene.CreateTemplate("Piece");
  piece.GetTransform().SetLocalScale(Vector3(0.3f, 0.3f, 0.3f));
  piece.AddComponent<BoxCollider>();
  piece.AddComponent<RigidBody>();
  SceneObject& pebble = scene.CreateTemplate("Pebble", &piece);
  // Under the piece's scale of 0.3 this is 0.18 above its centre.
  pebble.GetTransform().SetLocalPosition(Vector3(0, 0.6f, 0));
  pebble.AddComponent<SphereCollider>().SetTrigger(true);
  BuildScenery(scene, digest);
  const std::shared_ptr<const AnimatorController> beat = BeatController();
  std::vector<Ref<Animator>> animators;
  for (int i = 0; i < 40; ++i) {
    SceneObject& object = scene.CreateObject("Wanderer");
    auto& wanderer = object.AddComponent<Wanderer>();
    wanderer.spawnTemplate = Ref<SceneObject>(spark);
    wanderer.pieceTemplate = Ref<SceneObject>(piece);
    wanderer.digest = &digest;
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(beat);
    animators.emplace_back(animator);
  }
  for (int frame = 0; frame < frames; ++frame) {
    // Every seventh frame pulses one animator: frame 0 the first, frame 7 the eighth, frame 42 the
    // third. As 7 and 40 share no factor, each gets its turn within 280 frames.
    if (frame % 7 == 0) animators[frame % animators.size()]->SetTrigger("Pulse");
    engine.RunFrame(1.0f / 30.0f);
    for (SceneObject* root : scene.Roots()) {
      const Vector3 position = root->GetTransform().Position();
      const Vector3 angles = root->GetTransform().EulerAngles();
      for (const float value : {position.x, position.y, position.z, angles.x, angles.y, angles.z}) Mix(digest, value);
    }
  }
  // The object count catches a difference that the root poses miss, such as a missing child.
  Mix(digest, static_cast<float>(scene.ObjectCount()));
  return digest;
}

}  // namespace engine::busyworld
