/*
 * Matches calls of operations against what the components' registered types declare, and reports
 * those whose argument or name does not fit. Calls written in JSON have their argument converted
 * by ReadArgument, once the caller has found the operation with FindDeclaredOperation. Clip events
 * carry typed arguments already, so CheckClipEvents only looks up and compares. Both end at Suits,
 * which holds the one rule for which argument goes with which parameter.
 */
#include "content/CallChecks.h"

namespace content {

using engine::OperationParameter;

// Null when no component declares the name; the callers report that themselves, as they know where
// the call stands.
const engine::Operation* FindDeclaredOperation(const PlannedObject& object, std::string_view name) {
  for (const PlannedComponent& component : object.components) {
    if (const engine::Operation* operation = component.registered->type->FindOperation(name)) return operation;
  }
  return nullptr;
}

std::string DescribeParameter(OperationParameter parameter) {
  switch (parameter) {
    case OperationParameter::None: return "no argument";
    case OperationParameter::Bool: return "true or false";
    case OperationParameter::Int: return "a whole number";
    case OperationParameter::Float: return "a number";
    case OperationParameter::String: return "a string";
  }
  return "?";
}

// Compares the held alternative exactly and converts nothing: an int 3 does not suit a Float
// parameter. A JSON 3 does, because ReadAs has already turned it into a float by then.
bool Suits(OperationParameter parameter, const engine::OperationArgument& argument) {
  switch (parameter) {
    case OperationParameter::None: return std::holds_alternative<std::monostate>(argument);
    case OperationParameter::Bool: return std::holds_alternative<bool>(argument);
    case OperationParameter::Int: return std::holds_alternative<int>(argument);
    case OperationParameter::Float: return std::holds_alternative<float>(argument);
    case OperationParameter::String: return std::holds_alternative<std::string>(argument);
  }
  return false;
}

namespace {

// Written into `read` when the argument is of the parameter's kind.
bool ReadAs(OperationParameter parameter, const JsonNode& argument, engine::OperationArgument& read) {
  const Json& value = argument.Value();
  switch (parameter) {
    case OperationParameter::Bool:
      if (value.is_boolean()) read = value.get<bool>();
      return value.is_boolean();
    case OperationParameter::Int:
      // The result tells only whether the kind is right. A number AsInt cannot deliver still
      // returns true with `read` left empty, so the caller adds no second message about the kind.
      if (!value.is_number()) return false;
      if (const std::optional<int> number = argument.AsInt()) read = *number;
      return true;
    case OperationParameter::Float:
      if (!value.is_number()) return false;
      if (const std::optional<float> number = argument.AsFloat()) read = *number;
      return true;
    case OperationParameter::String:
      if (value.is_string()) read = value.get<std::string>();
      return value.is_string();
    case OperationParameter::None: break;
  }
  return false;
}

}  // namespace

bool ReadArgument(const engine::Operation& operation, const JsonNode& call, const JsonNode* argument,
                  engine::OperationArgument& read) {
  const OperationParameter parameter = operation.parameter;
  // Drops whatever the caller had in it, so a failed read leaves no old value behind. It is also
  // the finished result for an operation without a parameter.
  read = std::monostate{};
  if (argument == nullptr) {
    if (parameter == OperationParameter::None) return true;
    call.Error(Quote(operation.name) + " needs an argument: " + DescribeParameter(parameter));
    return false;
  }
  if (parameter == OperationParameter::None) {
    argument->Error(Quote(operation.name) + " takes no argument, got " + argument->Describe());
    return false;
  }
  // A number out of range is reported by the reader and leaves `read` empty.
  if (!ReadAs(parameter, *argument, read)) {
    argument->Error(Quote(operation.name) + " takes " + DescribeParameter(parameter) + ", got " + argument->Describe());
    return false;
  }
  // Turns down the number that had the right kind but could not be read: `read` is still empty,
  // and an empty argument does not suit Int or Float.
  return Suits(parameter, read);
}

namespace {

std::string DescribeArgument(const engine::OperationArgument& argument) {
  if (std::holds_alternative<std::monostate>(argument)) return "no argument";
  if (std::holds_alternative<bool>(argument)) return "a true or false argument";
  if (std::holds_alternative<int>(argument)) return "a whole number argument";
  if (std::holds_alternative<float>(argument)) return "a number argument";
  return "a string argument";
}

}  // namespace

void CheckClipEvents(const engine::AnimatorController& controller, const PlannedObject& owner, const JsonNode& field) {
  for (const engine::AnimatorState& state : controller.States()) {
    for (const engine::ClipEvent& event : state.events) {
      const std::string where = "the clip event of state " + Quote(state.name) + " calls " + Quote(event.operation);
      // The lookup depends on the owner, so one controller can pass on one object and be reported
      // on another.
      const engine::Operation* operation = FindDeclaredOperation(owner, event.operation);
      if (operation == nullptr) {
        field.Error(where + ", which no component of " + Quote(owner.path) + " declares");
      } else if (!Suits(operation->parameter, event.argument)) {
        field.Error(where + " with " + DescribeArgument(event.argument) + ", but it takes " +
                    DescribeParameter(operation->parameter));
      }
    }
  }
}

}  // namespace content
