#pragma once

namespace engine {

// The device's vibration motor. A request of zero or fewer milliseconds is
// dropped here, so no device ever sees one.
class VibrationDevice {
 public:
  virtual ~VibrationDevice() = default;

  void Vibrate(int milliseconds) {
    if (milliseconds > 0) RunMotor(milliseconds);
  }

 protected:
  virtual void RunMotor(int milliseconds) = 0;
};

}  // namespace engine
