#pragma once

#include <cstdint>

namespace engine {

// Game time advances only when the frame loop says so, so a paused or
// headless run sees exactly the time it was fed.
class GameTime {
 public:
  double Now() const { return now_; }
  float DeltaTime() const { return deltaTime_; }
  std::uint64_t FrameCount() const { return frameCount_; }

  void BeginFrame(float deltaTime);

 private:
  double now_ = 0.0;
  float deltaTime_ = 0.0f;
  std::uint64_t frameCount_ = 0;
};

}  // namespace engine
