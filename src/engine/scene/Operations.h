#pragma once

#include <string_view>

#include "engine/scene/ComponentType.h"

namespace engine {

class SceneObject;

// Calls the named operation on every component of the object that declares
// it, in component order, and returns how many were called. An object that
// is about to be destroyed is not called.
int CallOperation(SceneObject& object, std::string_view name, const OperationArgument& argument = {});

// Whether some component of the object declares the operation: what a loader
// checks before it accepts a clip event or a binding.
bool DeclaresOperation(const SceneObject& object, std::string_view name);

}  // namespace engine
