/*
 * Builds the run-time form of an authored controller. The constructor validates the definition,
 * sorts its timed lists and, if there are no errors, replaces state and parameter names with
 * indices. Transitions end up in one list per source state, so an animator can try them by index
 * without comparing names.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <utility>

#include "engine/animation/AnimatorControllerValidation.h"

namespace engine {

namespace {

// Stable, so what shares a time keeps its authored order.
template <class Timed>
void SortByTime(std::vector<Timed>& list) {
  std::stable_sort(list.begin(), list.end(), [](const Timed& a, const Timed& b) { return a.time < b.time; });
}

}  // namespace

AnimatorController::AnimatorController(AnimatorControllerDefinition definition)
    : definition_(std::move(definition)), errors_(ValidateDefinition(definition_)) {
  // Keyframe sampling searches by bisection and events fire in list order, so both depend on this
  // sort.
  for (AnimatorState& state : definition_.states) {
    SortByTime(state.events);
    for (TransformTrack& track : state.tracks) {
      SortByTime(track.localPosition);
      SortByTime(track.localRotation);
      SortByTime(track.localScale);
    }
  }
  // Resolve uses lookup results as indices unchecked, and a name not found gives kNone, which is
  // -1. With errors the default state stays kNone and the transition lists stay empty.
  if (IsValid()) Resolve();
}

std::shared_ptr<const AnimatorController> AnimatorController::Make(AnimatorControllerDefinition definition) {
  return std::make_shared<const AnimatorController>(std::move(definition));
}

int AnimatorController::FindState(std::string_view name) const { return IndexByName(definition_.states, name); }

int AnimatorController::FindParameter(std::string_view name) const { return IndexByName(definition_.parameters, name); }

void AnimatorController::Resolve() {
  defaultState_ = FindState(definition_.defaultState);
  transitionsFrom_.resize(definition_.states.size());
  // Two passes keep from-any-state transitions ahead of every state's own.
  for (const AnimatorTransition& transition : definition_.transitions) {
    if (!transition.fromAnyState) continue;
    // The target state's list gets a copy too; the animator skips it there unless
    // canTransitionToSelf is set. With states A and B, any-to-B and A-to-B give A both in that
    // order and B only the first.
    for (std::vector<Transition>& list : transitionsFrom_) list.push_back(ResolveTransition(transition));
  }
  for (const AnimatorTransition& transition : definition_.transitions) {
    if (transition.fromAnyState) continue;
    transitionsFrom_[FindState(transition.from)].push_back(ResolveTransition(transition));
  }
}

AnimatorController::Transition AnimatorController::ResolveTransition(const AnimatorTransition& transition) const {
  Transition resolved{FindState(transition.to),
                      transition.fromAnyState,
                      transition.canTransitionToSelf,
                      transition.hasExitTime,
                      static_cast<double>(transition.exitTime),
                      {}};
  for (const AnimatorCondition& condition : transition.conditions) {
    const int parameter = FindParameter(condition.parameter);
    const bool trigger = definition_.parameters[parameter].kind == ParameterKind::Trigger;
    // Float parameters are widened to double in the same way, so Equals against 0.1f matches a
    // parameter set to 0.1f.
    resolved.conditions.push_back({parameter, condition.mode, static_cast<double>(condition.threshold), trigger});
  }
  return resolved;
}

}  // namespace engine
