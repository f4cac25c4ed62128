#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/animation/Animator.h"

namespace engine::testing {

// Writes the words clip events say into a journal, and lets a test act on one.
class Listener : public ComponentOf<Listener> {
 public:
  static void Describe(ComponentTypeBuilder<Listener>& type) { type.Name("Listener").Operation("Say", &Listener::Say); }

  explicit Listener(std::vector<std::string>& heard) : heard_(&heard) {}

  void Say(const std::string& word) {
    heard_->push_back(word);
    if (onWord) onWord(word);
  }

  std::function<void(const std::string&)> onWord;

 private:
  std::vector<std::string>* heard_;
};

inline ClipEvent Say(float time, std::string word) { return ClipEvent{time, "Say", std::move(word)}; }

inline AnimatorState Clip(std::string name, float length, bool looping, std::vector<ClipEvent> events = {}) {
  AnimatorState state;
  state.name = std::move(name);
  state.length = length;
  state.looping = looping;
  state.events = std::move(events);
  return state;
}

inline AnimatorTransition OnEnd(std::string from, std::string to, float exitTime = 1.0f) {
  AnimatorTransition transition;
  transition.from = std::move(from);
  transition.to = std::move(to);
  transition.hasExitTime = true;
  transition.exitTime = exitTime;
  return transition;
}

inline AnimatorTransition When(std::string from, std::string to, std::vector<AnimatorCondition> conditions) {
  AnimatorTransition transition;
  transition.from = std::move(from);
  transition.to = std::move(to);
  transition.conditions = std::move(conditions);
  return transition;
}

inline AnimatorTransition FromAny(std::string to, std::vector<AnimatorCondition> conditions) {
  AnimatorTransition transition = When({}, std::move(to), std::move(conditions));
  transition.fromAnyState = true;
  return transition;
}

inline AnimatorParameter Parameter(std::string name, ParameterKind kind) {
  AnimatorParameter parameter;
  parameter.name = std::move(name);
  parameter.kind = kind;
  return parameter;
}

inline AnimatorCondition IsSet(std::string parameter) { return AnimatorCondition{std::move(parameter)}; }

// Frames of a quarter second, so clip times land exactly.
class AnimatorTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.25f;

  // An object "Actor" with a listener and an animator running the definition.
  Animator& MakeActor(AnimatorControllerDefinition definition) {
    SceneObject& actor = GetScene().CreateObject("Actor");
    listener = &actor.AddComponent<Listener>(journal);
    Animator& animator = actor.AddComponent<Animator>();
    EXPECT_TRUE(animator.SetController(AnimatorController::Make(std::move(definition))));
    return animator;
  }

  // The words heard during one frame.
  std::vector<std::string> Frame(float deltaTime = kStep) {
    TakeJournal();
    engine.RunFrame(deltaTime);
    return TakeJournal();
  }

  Listener* listener = nullptr;
};

}  // namespace engine::testing
