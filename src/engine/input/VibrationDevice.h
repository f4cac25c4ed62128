#pragma once

namespace engine {

// The device's vibration motor.
class VibrationDevice {
 public:
  virtual ~VibrationDevice() = default;
  virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
