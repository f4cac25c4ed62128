#include "engine/animation/AnimationSystem.h"

namespace engine {

void AnimationSystem::Advance(float) {}

}  // namespace engine
