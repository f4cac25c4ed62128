/*
 * Checks an animator controller definition and gathers every problem found as a line of text in
 * one vector. ValidateDefinition goes through names, the default state, states and transitions in
 * that order and passes the vector by reference to each checker. A checker carries on after most
 * faults, so a single call can report several. References between parts are names, resolved with
 * IndexByName, where a negative result means unknown.
 */
#include "engine/animation/AnimatorControllerValidation.h"

#include <cmath>
#include <set>
#include <sstream>

namespace engine {

namespace {

// The quotes keep an empty name visible in a message, as "". Quotes inside the text are not
// escaped.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string_view KindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Bool: return "bool";
    case ParameterKind::Int: return "int";
    case ParameterKind::Float: return "float";
    case ParameterKind::Trigger: return "trigger";
  }
  // Reached only by a value outside the four kinds, which a cast can produce.
  return "";
}

// Tests by exclusion, so a mode added to the enum counts as a threshold comparison unless it is
// listed here.
bool ComparesWithThreshold(ConditionMode mode) {
  return mode != ConditionMode::IsTrue && mode != ConditionMode::IsFalse;
}

// Empty when the mode suits the kind, else what the kind accepts.
std::string_view ModeRequirement(ParameterKind kind, ConditionMode mode) {
  switch (kind) {
    case ParameterKind::Bool: return ComparesWithThreshold(mode) ? "must be IsTrue or IsFalse" : "";
    // Narrower than bool: IsFalse is refused for a trigger, as are the threshold modes.
    case ParameterKind::Trigger: return mode != ConditionMode::IsTrue ? "must be IsTrue" : "";
    case ParameterKind::Int:
    case ParameterKind::Float: return ComparesWithThreshold(mode) ? "" : "must compare with a threshold";
  }
  return "";
}

// Works for any element type with a `name`. The set holds views of the names, so the list must
// stay unchanged during the loop. A name used three times gives two errors, while nameless entries
// are reported one by one and never count as duplicates.
template <class Named>
void CheckNames(const std::vector<Named>& list, std::string_view what, std::vector<std::string>& errors) {
  std::set<std::string_view> seen;
  for (const Named& named : list) {
    if (named.name.empty()) {
      errors.push_back("a " + std::string(what) + " has no name");
    } else if (!seen.insert(named.name).second) {
      errors.push_back(std::string(what) + " name " + Quoted(named.name) + " is used twice");
    }
  }
}

// Both ends are accepted, and NaN is refused because it fails either comparison.
bool IsNormalisedTime(float time) { return time >= 0.0f && time <= 1.0f; }

template <class Value>
void CheckKeyTimes(const std::vector<Keyframe<Value>>& keys, const std::string& where,
                   std::vector<std::string>& errors) {
  for (const Keyframe<Value>& key : keys) {
    if (!IsNormalisedTime(key.time)) {
      errors.push_back(where + " key at " + FormatNumber(key.time) + " lies outside [0, 1]");
    }
  }
}

void CheckState(const AnimatorState& state, std::vector<std::string>& errors) {
  const std::string where = "state " + Quoted(state.name) + ": ";
  // The finite test is needed beside the range test: infinity is above 0, and NaN <= 0 is false,
  // so both would otherwise pass. Unlike length, speed may be 0.
  if (!std::isfinite(state.length) || state.length <= 0.0f) errors.push_back(where + "length must be above 0 seconds");
  if (!std::isfinite(state.speed) || state.speed < 0.0f) errors.push_back(where + "speed must be 0 or more");
  for (const ClipEvent& event : state.events) {
    if (!IsNormalisedTime(event.time)) {
      errors.push_back(where + "event " + Quoted(event.operation) + " at " + FormatNumber(event.time) +
                       " lies outside [0, 1]");
    }
    // Independent of the time test, so an event with no operation at 1.5 adds two lines.
    if (event.operation.empty()) {
      errors.push_back(where + "an event at " + FormatNumber(event.time) + " names no operation");
    }
  }
  for (const TransformTrack& track : state.tracks) {
    // The prefix grows level by level: a position key at 1.2 reads `state "Walk": track "Hips"
    // position key at 1.2 lies outside [0, 1]`.
    const std::string owner = where + "track " + Quoted(track.path) + " ";
    CheckKeyTimes(track.localPosition, owner + "position", errors);
    CheckKeyTimes(track.localRotation, owner + "rotation", errors);
    CheckKeyTimes(track.localScale, owner + "scale", errors);
  }
}

// The zero-based index tells apart transitions that join the same two states, e.g. `transition 2
// (any state -> "Jump"): `.
std::string TransitionLabel(std::size_t index, const AnimatorTransition& transition) {
  const std::string from = transition.fromAnyState ? "any state" : Quoted(transition.from);
  return "transition " + std::to_string(index) + " (" + from + " -> " + Quoted(transition.to) + "): ";
}

void CheckCondition(const AnimatorCondition& condition, const std::vector<AnimatorParameter>& parameters,
                    const std::string& where, std::vector<std::string>& errors) {
  const int parameter = IndexByName(parameters, condition.parameter);
  if (parameter < 0) {
    errors.push_back(where + "condition on unknown parameter " + Quoted(condition.parameter));
    // Without a parameter there is no kind to test the mode against, and -1 must not reach the
    // lookup below.
    return;
  }
  const ParameterKind kind = parameters[parameter].kind;
  const std::string_view requirement = ModeRequirement(kind, condition.mode);
  if (!requirement.empty()) {
    errors.push_back(where + "condition on " + std::string(KindName(kind)) + " " + Quoted(condition.parameter) + " " +
                     std::string(requirement));
  }
  // Depends on the mode rather than the kind, so a threshold beside IsTrue or IsFalse is ignored.
  if (ComparesWithThreshold(condition.mode) && !std::isfinite(condition.threshold)) {
    errors.push_back(where + "condition on " + Quoted(condition.parameter) + " needs a finite threshold");
  }
}

void CheckTransition(std::size_t index, const AnimatorTransition& transition,
                     const AnimatorControllerDefinition& definition, std::vector<std::string>& errors) {
  const std::string where = TransitionLabel(index, transition);
  // For an any-state transition `from` is not looked at and may hold anything.
  if (!transition.fromAnyState && IndexByName(definition.states, transition.from) < 0) {
    errors.push_back(where + "comes from unknown state " + Quoted(transition.from));
  }
  if (IndexByName(definition.states, transition.to) < 0) {
    errors.push_back(where + "leads to unknown state " + Quoted(transition.to));
  }
  if (transition.conditions.empty() && !transition.hasExitTime) {
    errors.push_back(where + "has neither a condition nor an exit time");
  }
  // There is no upper limit of 1 here, unlike event and key times.
  if (transition.hasExitTime && (!std::isfinite(transition.exitTime) || transition.exitTime < 0.0f)) {
    errors.push_back(where + "exit time must be 0 or more");
  }
  for (const AnimatorCondition& condition : transition.conditions) {
    CheckCondition(condition, definition.parameters, where, errors);
  }
}

}  // namespace

// Default stream formatting keeps six significant digits and drops trailing zeros, so 1234567
// reads as 1.23457e+06.
std::string FormatNumber(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::vector<std::string> ValidateDefinition(const AnimatorControllerDefinition& definition) {
  std::vector<std::string> errors;
  // IndexByName returns the first match, so the lookups below cannot notice a second entry of the
  // same name; duplicates have to be found here.
  CheckNames(definition.states, "state", errors);
  CheckNames(definition.parameters, "parameter", errors);
  // Tested before the lookup, because an empty name would match a state that has no name.
  if (definition.defaultState.empty()) {
    errors.push_back("no default state");
  } else if (IndexByName(definition.states, definition.defaultState) < 0) {
    errors.push_back("default state " + Quoted(definition.defaultState) + " is not a state");
  }
  for (const AnimatorState& state : definition.states) CheckState(state, errors);
  for (std::size_t i = 0; i < definition.transitions.size(); ++i) {
    CheckTransition(i, definition.transitions[i], definition, errors);
  }
  return errors;
}

}  // namespace engine
