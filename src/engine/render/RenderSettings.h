#pragma once

namespace engine {

// Scene-wide look: the sky material and what else a renderer needs once.
class RenderSettings {};

}  // namespace engine
