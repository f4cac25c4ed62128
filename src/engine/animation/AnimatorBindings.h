#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

class SceneObject;

// One error for every clip event that no component of the object declares,
// or whose argument is not of the kind the operation takes, naming the state
// and the event's time. What a loader checks before it lets the object run
// the controller.
std::vector<std::string> ValidateBindings(const AnimatorController& controller, const SceneObject& object);

}  // namespace engine
