#pragma once

#include "content/StageError.h"
#include "content/StagePlan.h"

namespace content {

// Every collider of the plan, placed where its object will stand, must have
// bounds a float can hold: a scale, a size and a position that are each
// fine can still overflow together, and the physics would leave such a
// shape out. Reported at the component.
void CheckColliderBounds(const StagePlan& plan, ErrorList& errors);

}  // namespace content
