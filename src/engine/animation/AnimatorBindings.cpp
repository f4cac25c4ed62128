/*
 * Compares a controller's clip events with the operations an object's components declare, and
 * words each disagreement as an error. An event's name is looked up first and its argument kind
 * compared only if some component declares it, so one event gives at most one error. Operations
 * are only looked up here, not called.
 */
#include "engine/animation/AnimatorBindings.h"

#include <type_traits>
#include <variant>

#include "engine/animation/AnimatorControllerValidation.h"
#include "engine/scene/Operations.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

OperationParameter KindOf(const OperationArgument& argument) {
  return std::visit(
      [](const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        // monostate means the event carries no argument, so it is mapped by hand and ParameterOf
        // is instantiated only for real value types.
        if constexpr (std::is_same_v<Value, std::monostate>) {
          return OperationParameter::None;
        } else {
          return detail::ParameterOf<Value>();
        }
      },
      argument);
}

// The first component declaring the operation with another argument kind.
const Component* MismatchedReceiver(const SceneObject& object, const ClipEvent& event) {
  for (const auto& component : object.Components()) {
    const Operation* operation = component->Type().FindOperation(event.operation);
    // A component without the operation is no mismatch, but one that takes another kind is
    // reported even if a second component accepts the argument.
    if (operation != nullptr && operation->parameter != KindOf(event.argument)) return component.get();
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> ValidateBindings(const AnimatorController& controller, const SceneObject& object) {
  std::vector<std::string> errors;
  for (const AnimatorState& state : controller.States()) {
    for (const ClipEvent& event : state.events) {
      const std::string where =
          "state \"" + state.name + "\", event \"" + event.operation + "\" at " + FormatNumber(event.time) + ": ";
      if (!DeclaresOperation(object, event.operation)) {
        errors.push_back(where + "no component of " + object.Path() + " declares it");
      } else if (const Component* receiver = MismatchedReceiver(object, event)) {
        errors.push_back(where + receiver->Type().Name() + " takes another kind of argument");
      }
    }
  }
  return errors;
}

}  // namespace engine
