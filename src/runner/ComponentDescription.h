#pragma once

#include <string>

#include "engine/scene/ComponentType.h"

namespace runner {

// A component type as stage authors need it, one field or operation a line:
//   Slider
//     minValue: float = 0
//     speed: float = 1, between 0 and 10
//     Gold: int = 0, state, traced as "gold"
//     SetValue(float)
std::string DescribeComponentType(const engine::ComponentType& type);

}  // namespace runner
