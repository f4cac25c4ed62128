#pragma once

#include <vector>

#include "engine/Engine.h"
#include "render/scene/DebugDraw.h"

namespace runner {

// The game's reaches that no collider shows, for a debug drawing: each
// bag's detection sphere and each grass reaction zone.
std::vector<render::DebugSphere> GameDebugShapes(engine::Engine& engine);

}  // namespace runner
