/*
 * Builds the parts of an animator controller definition as plain values, so that a whole
 * definition reads as a short list. Each function moves its text and list arguments into a new
 * object and leaves the fields it does not set at their defaults.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorControllerDefinition.h"

// Short ways to write controller definitions in tests and seeded worlds.
namespace engine::testing {

inline AnimatorState Clip(std::string name, float length, bool looping, std::vector<ClipEvent> events = {}) {
  AnimatorState state;
  state.name = std::move(name);
  state.length = length;
  state.looping = looping;
  state.events = std::move(events);
  return state;
}

// Carries an exit time and no conditions, unlike the transitions made by When.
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
  // The source name stays empty; the flag set below is what makes the transition start from any
  // state.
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

}  // namespace engine::testing
