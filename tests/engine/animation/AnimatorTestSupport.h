#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/animation/Animator.h"
#include "support/AnimatorDefinitions.h"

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
