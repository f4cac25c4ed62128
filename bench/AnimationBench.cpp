/*
 * Times the animation step alone for a crowd of animated objects that share one controller.
 * Building the scene and one whole frame come before the timed loop; inside it a bool is flipped
 * on every second animator and only the animation system is advanced. Clips, controller and scene
 * are tied together by plain strings, so the event operation, the track path and the parameter
 * name must match what the walkers are built with.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"

namespace {

constexpr int kAnimatorCount = 2000;
constexpr float kFrameTime = 1.0f / 30.0f;

// Counts the footsteps its animator's clip events call.
class Walker : public engine::ComponentOf<Walker> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Walker>& type) {
    type.Name("Walker").Operation("Step", &Walker::Step);
  }
  void Step() { ++steps; }
  int steps = 0;
};

engine::AnimatorState Looping(std::string name, float length) {
  engine::AnimatorState state;
  state.name = std::move(name);
  state.length = length;
  state.looping = true;
  // The same key times, 0 to 1, serve both the state of length 2.0 and the one of length 0.8.
  state.events = {{0.25f, "Step", {}}, {0.75f, "Step", {}}};
  engine::TransformTrack sway;
  // Has to match the name of the child made under each walker, or the track has nothing to pose.
  sway.path = "Body";
  sway.localPosition = {
      {0.0f, engine::Vector3::Zero()}, {0.5f, engine::Vector3::Up()}, {1.0f, engine::Vector3::Zero()}};
  sway.localRotation = {{0.0f, engine::Quaternion::Identity()}, {1.0f, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f)}};
  state.tracks = {sway};
  return state;
}

engine::AnimatorTransition Toggle(std::string from, std::string to, engine::ConditionMode mode) {
  engine::AnimatorTransition transition;
  transition.from = std::move(from);
  transition.to = std::move(to);
  transition.conditions = {{"Move", mode}};
  return transition;
}

std::shared_ptr<const engine::AnimatorController> WalkerController() {
  engine::AnimatorControllerDefinition definition;
  definition.parameters = {{"Move", engine::ParameterKind::Bool}};
  definition.states = {Looping("Idle", 2.0f), Looping("Run", 0.8f)};
  definition.transitions = {Toggle("Idle", "Run", engine::ConditionMode::IsTrue),
                            Toggle("Run", "Idle", engine::ConditionMode::IsFalse)};
  definition.defaultState = "Idle";
  return engine::AnimatorController::Make(definition);
}

// One animation step of 2,000 walkers, each with footstep events, a posed
// child and half of them switching between idle and running every frame.
void BM_AdvanceWalkers(benchmark::State& state) {
  engine::Engine engine;
  engine.GetLog().SetEchoToStandardError(false);
  const auto controller = WalkerController();
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < kAnimatorCount; ++i) {
    engine::SceneObject& walker = engine.GetScene().CreateObject("Walker");
    engine.GetScene().CreateObject("Body", &walker);
    walker.AddComponent<Walker>();
    engine::Animator& animator = walker.AddComponent<engine::Animator>();
    animator.SetController(controller);
    // Five speeds from 0.5 to 1.5 keep the walkers out of step: for i = 7, 7 % 5 = 2 gives 1.0.
    animator.speed = 0.5f + static_cast<float>(i % 5) * 0.25f;
    animators.push_back(&animator);
  }
  // One whole frame runs untimed, so first-frame work stays out of the measurement.
  engine.RunFrame(kFrameTime);
  bool moving = false;
  for (auto _ : state) {
    moving = !moving;
    // Takes indices 0, 2, 4 and so on, so 1,000 animators get a new value in each iteration.
    for (std::size_t i = 0; i < animators.size(); i += 2) animators[i]->SetBool("Move", moving);
    engine.GetAnimation().Advance(kFrameTime);
  }
  state.counters["animators"] = kAnimatorCount;
}
BENCHMARK(BM_AdvanceWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace
