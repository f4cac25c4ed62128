#pragma once

namespace runner {

// What plays a headless run: a script or the bot. It acts before each frame
// with what a person has, the joystick and the interface's controls.
class FrameInput {
 public:
  virtual ~FrameInput() = default;
  virtual void BeforeFrame(float deltaTime) = 0;
  // The player is done: the run may stop.
  virtual bool Finished() const { return false; }
};

}  // namespace runner
