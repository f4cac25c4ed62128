#pragma once

#include <vector>

#include "engine/input/VirtualJoystick.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {
class Engine;
}

namespace runner {

using Joysticks = std::vector<engine::Ref<engine::VirtualJoystick>>;

// Every stick of the stage, shown or not, in scene order.
Joysticks FindJoysticks(engine::Engine& engine);
// Holds the axes on each running stick that no pointer holds, as a thumb on
// the stick would.
void HoldJoysticks(const Joysticks& sticks, const engine::Vector2& axes);
void HoldJoysticks(engine::Engine& engine, const engine::Vector2& axes);

}  // namespace runner
