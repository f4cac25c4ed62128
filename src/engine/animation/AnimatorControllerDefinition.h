#pragma once

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentType.h"

namespace engine {

// What an animator controller is made of, as plain values that code or a
// stage file loader fills in. AnimatorController checks and runs it.

enum class ParameterKind { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
  // Only the default of the parameter's own kind is read; a trigger's is
  // defaultBool (set from the start).
  bool defaultBool = false;
  int defaultInt = 0;
  float defaultFloat = 0.0f;
};

// A bool is tested with IsTrue / IsFalse, a trigger with IsTrue (it is set),
// an int or a float against the threshold with the other four. Floats compare
// exactly, as authored.
enum class ConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::IsTrue;
  float threshold = 0.0f;
};

// Calls the named operation on the animator's object when the clip passes
// `time`, a normalised time in [0, 1].
struct ClipEvent {
  float time = 0.0f;
  std::string operation;
  OperationArgument argument;
};

// A value the clip passes through at a normalised time in [0, 1].
template <class Value>
struct Keyframe {
  float time = 0.0f;
  Value value;
};

// Poses one object of the animator's tree as the clip plays: each property
// with keys is set, the others are left alone.
struct TransformTrack {
  // Names from the animator's object down, joined by '/'; empty for the
  // object itself.
  std::string path;
  std::vector<Keyframe<Vector3>> localPosition;
  std::vector<Keyframe<Quaternion>> localRotation;
  std::vector<Keyframe<Vector3>> localScale;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds of clip at speed 1
  bool looping = false;
  float speed = 1.0f;
  std::vector<ClipEvent> events;
  std::vector<TransformTrack> tracks;
};

struct AnimatorTransition {
  // From any state, or from the state named `from`.
  bool fromAnyState = false;
  std::string from;
  std::string to;
  // All must hold; triggers among them are consumed when the transition is taken.
  std::vector<AnimatorCondition> conditions;
  // "On the clip's end": taken only when the source state's normalised time
  // reaches exitTime (a looping state: exitTime plus any number of loops).
  bool hasExitTime = false;
  float exitTime = 1.0f;
  // A from-any-state transition does not restart the state it leads to
  // while that state plays, unless this is set.
  bool canTransitionToSelf = false;
};

struct AnimatorControllerDefinition {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // the entry state
};

}  // namespace engine
