#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/JsonNode.h"
#include "content/StagePlan.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/ComponentType.h"

namespace content {

// The first operation of that name declared by a component of the object
// (in component order), as the registry describes the types.
const engine::Operation* FindDeclaredOperation(const PlannedObject& object, std::string_view name);

// "no argument", "a whole number", ... for messages.
std::string DescribeParameter(engine::OperationParameter parameter);
bool Suits(engine::OperationParameter parameter, const engine::OperationArgument& argument);

// A call's argument read into `read` as the operation's parameter;
// `argument` is null when the call gives none. False, and reported (at the
// argument, or at the call when one is missing), when it does not suit.
bool ReadArgument(const engine::Operation& operation, const JsonNode& call, const JsonNode* argument,
                  engine::OperationArgument& read);

// Every clip event of the controller must call an operation some component
// of `owner` declares, with an argument that suits it; reported at `field`.
void CheckClipEvents(const engine::AnimatorController& controller, const PlannedObject& owner, const JsonNode& field);

}  // namespace content
