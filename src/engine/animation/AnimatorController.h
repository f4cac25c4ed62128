#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorControllerDefinition.h"

namespace engine {

// A checked animator controller with its names resolved, shared read-only by
// every Animator that runs it. A controller with errors keeps them for
// Validate() and is refused by animators.
class AnimatorController {
 public:
  static constexpr int kNone = -1;

  struct Condition {
    int parameter;
    ConditionMode mode;
    double threshold;
    bool consumesTrigger;
  };
  struct Transition {
    int to;
    bool fromAnyState;
    bool canTransitionToSelf;
    bool hasExitTime;
    double exitTime;
    std::vector<Condition> conditions;
  };

  explicit AnimatorController(AnimatorControllerDefinition definition);
  static std::shared_ptr<const AnimatorController> Make(AnimatorControllerDefinition definition);

  // Readable errors, empty when the controller can run.
  const std::vector<std::string>& Validate() const { return errors_; }
  bool IsValid() const { return errors_.empty(); }

  const std::vector<AnimatorParameter>& Parameters() const { return definition_.parameters; }
  // Each state's events and keys are kept in time order (authored order
  // among equal times).
  const std::vector<AnimatorState>& States() const { return definition_.states; }
  int DefaultState() const { return defaultState_; }
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  // The transitions that may leave a state, in the order they are tried:
  // from-any-state ones first, then the state's own, each as authored.
  const std::vector<Transition>& TransitionsFrom(int state) const { return transitionsFrom_[state]; }

 private:
  void Resolve();
  Transition ResolveTransition(const AnimatorTransition& transition) const;

  AnimatorControllerDefinition definition_;
  std::vector<std::string> errors_;
  int defaultState_ = kNone;
  std::vector<std::vector<Transition>> transitionsFrom_;
};

}  // namespace engine
