/*
 * Builds an animator controller from its JSON definition in two stages. First the lists of
 * parameters, states and transitions are read, each entry by a small reader that fills an engine
 * struct, and reading goes on after a faulty entry. Only if that stage added no problem is the
 * controller made and asked to validate itself. Its findings come back as text, and each is
 * matched to the JSON part it speaks of, which relies on the read lists keeping the order and
 * length of the JSON ones.
 */
#include "content/assets/ControllerAsset.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/assets/AssetValues.h"
#include "engine/animation/AnimatorControllerValidation.h"

namespace content {

using namespace values;

namespace {

using engine::ConditionMode;
using engine::ParameterKind;

// Each entry of the list member `key` read by `read`; a missing list is empty.
template <class Entry, class Read>
std::vector<Entry> ReadList(const JsonNode& owner, std::string_view key, Read read) {
  std::vector<Entry> entries;
  if (!owner.Has(key)) return entries;
  const JsonNode list = owner.Child(key);
  if (!list.ExpectArray()) return entries;
  // One entry is pushed per list item, even a faulty one, so an entry's index equals its index in
  // the JSON; PointerOfProblem builds its pointers on that.
  for (std::size_t i = 0; i < list.Size(); ++i) entries.push_back(read(list.At(i)));
  return entries;
}

// Gives an empty string both for a missing member and for one that cannot be read as a string.
// Callers go on with it and leave the verdict to ReadController's problem count.
std::string RequiredString(const JsonNode& node, std::string_view key) {
  const std::optional<JsonNode> member = node.Required(key);
  return member ? member->AsString().value_or("") : "";
}

engine::AnimatorParameter ReadParameter(const JsonNode& node) {
  engine::AnimatorParameter parameter;
  if (!node.ExpectObject({"name", "type", "default"})) return parameter;
  parameter.name = RequiredString(node, "name");
  if (const std::optional<JsonNode> type = node.Required("type")) {
    parameter.kind = ReadChoice<ParameterKind>(*type, "parameter type",
                                               {{"bool", ParameterKind::Bool},
                                                {"int", ParameterKind::Int},
                                                {"float", ParameterKind::Float},
                                                {"trigger", ParameterKind::Trigger}})
                         .value_or(ParameterKind::Bool);
  }
  // The kind must be settled first, since it decides how "default" is read and which field
  // receives it: an int parameter with a default of 3 sets defaultInt and leaves the other two
  // alone. A trigger shares the bool's field.
  switch (parameter.kind) {
    case ParameterKind::Bool:
    case ParameterKind::Trigger: parameter.defaultBool = node.BoolOr("default", false); break;
    case ParameterKind::Int: parameter.defaultInt = node.IntOr("default", 0); break;
    case ParameterKind::Float: parameter.defaultFloat = node.FloatOr("default", 0.0f); break;
  }
  return parameter;
}

// A whole number reaches an operation as an int, any other number as a float.
engine::OperationArgument ReadArgument(const JsonNode& node) {
  const Json& value = node.Value();
  if (value.is_null()) return std::monostate{};
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) return value.get<std::string>();
  // Decided by how the number is stored: 3 goes this way and 2.5 does not. An integer that AsInt
  // cannot give becomes an empty argument and does not fall through to the float, which could
  // round it.
  if (value.is_number_integer()) {
    if (const std::optional<int> whole = node.AsInt()) return *whole;
    return std::monostate{};
  }
  if (const std::optional<float> number = node.AsFloat()) return *number;
  return std::monostate{};
}

engine::ClipEvent ReadEvent(const JsonNode& node) {
  engine::ClipEvent event;
  if (!node.ExpectObject({"time", "operation", "argument"})) return event;
  event.time = node.FloatOr("time", 0.0f);
  event.operation = RequiredString(node, "operation");
  if (node.Has("argument")) event.argument = ReadArgument(node.Child("argument"));
  return event;
}

// Shared by the position, rotation and scale keys: Value is the type a key stores, and readValue
// turns the JSON into it or gives nothing. After a problem the keyframe keeps its initial value
// and is still pushed.
template <class Value, class ReadValue>
std::vector<engine::Keyframe<Value>> ReadKeys(const JsonNode& track, std::string_view key, ReadValue readValue) {
  return ReadList<engine::Keyframe<Value>>(track, key, [&](const JsonNode& node) {
    engine::Keyframe<Value> keyframe;
    if (!node.ExpectObject({"time", "value"})) return keyframe;
    keyframe.time = node.FloatOr("time", 0.0f);
    if (const std::optional<JsonNode> value = node.Required("value")) {
      if (const auto read = readValue(*value)) keyframe.value = *read;
    }
    return keyframe;
  });
}

engine::TransformTrack ReadTrack(const JsonNode& node) {
  engine::TransformTrack track;
  if (!node.ExpectObject({"path", "position", "rotation", "scale"})) return track;
  track.path = node.StringOr("path", "");
  track.localPosition = ReadKeys<engine::Vector3>(node, "position", ReadVector3);
  track.localRotation = ReadKeys<engine::Quaternion>(node, "rotation", [](const JsonNode& value) {
    // Rotations are written as three Euler angles, such as [0, 90, 0], and converted once, here. A
    // list of four quaternion parts is refused by ReadVector3.
    const auto degrees = ReadVector3(value);
    return degrees ? std::optional<engine::Quaternion>(engine::Quaternion::Euler(*degrees)) : std::nullopt;
  });
  track.localScale = ReadKeys<engine::Vector3>(node, "scale", ReadVector3);
  return track;
}

engine::AnimatorState ReadState(const JsonNode& node) {
  engine::AnimatorState state;
  if (!node.ExpectObject({"name", "length", "looping", "speed", "events", "tracks"})) return state;
  state.name = RequiredString(node, "name");
  // The struct's own initial value is the fallback, so the defaults for length, looping and speed
  // live in the engine type alone.
  state.length = node.FloatOr("length", state.length);
  state.looping = node.BoolOr("looping", state.looping);
  state.speed = node.FloatOr("speed", state.speed);
  state.events = ReadList<engine::ClipEvent>(node, "events", ReadEvent);
  state.tracks = ReadList<engine::TransformTrack>(node, "tracks", ReadTrack);
  return state;
}

engine::AnimatorCondition ReadCondition(const JsonNode& node) {
  engine::AnimatorCondition condition;
  if (!node.ExpectObject({"parameter", "mode", "threshold"})) return condition;
  condition.parameter = RequiredString(node, "parameter");
  condition.mode = ChoiceOr<ConditionMode>(node, "mode", "condition mode", condition.mode,
                                           {{"IsTrue", ConditionMode::IsTrue},
                                            {"IsFalse", ConditionMode::IsFalse},
                                            {"Greater", ConditionMode::Greater},
                                            {"Less", ConditionMode::Less},
                                            {"Equals", ConditionMode::Equals},
                                            {"NotEquals", ConditionMode::NotEquals}});
  condition.threshold = node.FloatOr("threshold", condition.threshold);
  return condition;
}

engine::AnimatorTransition ReadTransition(const JsonNode& node) {
  engine::AnimatorTransition transition;
  if (!node.ExpectObject(
          {"from", "fromAnyState", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"})) {
    return transition;
  }
  transition.fromAnyState = node.BoolOr("fromAnyState", false);
  // The two ways to give a source exclude each other: with fromAnyState a "from" is an error,
  // whatever it holds, and without it "from" is required.
  if (transition.fromAnyState && node.Has("from")) {
    node.Child("from").Error("a transition from any state names no \"from\" state");
  } else if (!transition.fromAnyState) {
    transition.from = RequiredString(node, "from");
  }
  transition.to = RequiredString(node, "to");
  transition.conditions = ReadList<engine::AnimatorCondition>(node, "conditions", ReadCondition);
  transition.hasExitTime = node.BoolOr("hasExitTime", transition.hasExitTime);
  transition.exitTime = node.FloatOr("exitTime", transition.exitTime);
  transition.canTransitionToSelf = node.BoolOr("canTransitionToSelf", transition.canTransitionToSelf);
  return transition;
}

// The controller's checks name the part they concern: "state \"Run\": ...",
// "transition 2 (...)", "default state ..."; the pointer follows them.
std::string PointerOfProblem(const JsonNode& definition, const engine::AnimatorControllerDefinition& read,
                             const std::string& problem) {
  constexpr std::string_view kState = "state \"";
  constexpr std::string_view kTransition = "transition ";
  if (problem.rfind(kState, 0) == 0) {
    // In a problem that starts with state "Run": the name begins at 7 and the closing quote is
    // found at 10, so the 3 characters between are Run; as the second state it gives /states/1.
    // Searching for quote, colon and space together lets a name hold a quote of its own.
    const std::size_t nameEnd = problem.find("\": ", kState.size());
    const int state = nameEnd == std::string::npos
                          ? -1
                          : engine::IndexByName(read.states, problem.substr(kState.size(), nameEnd - kState.size()));
    if (state >= 0) return definition.Pointer() + "/states/" + std::to_string(state);
  } else if (problem.rfind(kTransition, 0) == 0) {
    // strtoul stops at the first character that is no digit, so "transition 2 (...)" gives 2, used
    // unchanged as the zero-based index.
    const std::size_t index = std::strtoul(problem.c_str() + kTransition.size(), nullptr, 10);
    if (index < read.transitions.size()) return definition.Pointer() + "/transitions/" + std::to_string(index);
  } else if ((problem.rfind("default state", 0) == 0 || problem == "no default state") &&
             definition.Has("defaultState")) {
    return definition.Child("defaultState").Pointer();
  }
  // Reached when no part can be matched, so the problem is still reported, at the controller as a
  // whole.
  return definition.Pointer();
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> ReadController(const JsonNode& definition) {
  if (!definition.ExpectObject({"parameters", "states", "transitions", "defaultState"})) return nullptr;
  // Counts from here, so problems already listed for other assets do not stop this one.
  const ProblemCount problems(definition);
  engine::AnimatorControllerDefinition read;
  read.parameters = ReadList<engine::AnimatorParameter>(definition, "parameters", ReadParameter);
  read.states = ReadList<engine::AnimatorState>(definition, "states", ReadState);
  read.transitions = ReadList<engine::AnimatorTransition>(definition, "transitions", ReadTransition);
  read.defaultState = definition.StringOr("defaultState", "");
  // Checks on half-read parts would only repeat the problems already given.
  if (!problems.Clean()) return nullptr;
  auto controller = engine::AnimatorController::Make(read);
  for (const std::string& problem : controller->Validate()) {
    definition.Errors().Add(PointerOfProblem(definition, read, problem), problem);
  }
  // Problems added above also change the count ReadSection took, so a controller with any finding
  // is left out there even if IsValid holds.
  return controller->IsValid() ? controller : nullptr;
}

}  // namespace content
