#pragma once

#include "engine/input/VibrationDevice.h"

namespace engine {

class NullVibrationDevice : public VibrationDevice {
 public:
  void Vibrate(int) override {}
};

}  // namespace engine
