#include "engine/core/GameTime.h"

namespace engine {

void GameTime::BeginFrame(float deltaTime) {
  // Accumulated in double: a float clock loses millisecond precision
  // after a few hours of play.
  now_ += deltaTime;
  deltaTime_ = deltaTime;
  ++frameCount_;
}

}  // namespace engine
