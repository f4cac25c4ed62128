#pragma once

#include <vector>

#include "engine/input/VibrationDevice.h"

namespace engine {

class GameTime;

struct VibrationRequest {
  double time = 0.0;  // game time of the request; 0 without a clock
  int milliseconds = 0;
};

// Vibrates nothing and writes down each request in the order made.
class NullVibrationDevice : public VibrationDevice {
 public:
  void SetClock(const GameTime* clock) { clock_ = clock; }

  const std::vector<VibrationRequest>& Requests() const { return requests_; }
  void Clear() { requests_.clear(); }

 protected:
  void RunMotor(int milliseconds) override;

 private:
  const GameTime* clock_ = nullptr;
  std::vector<VibrationRequest> requests_;
};

}  // namespace engine
