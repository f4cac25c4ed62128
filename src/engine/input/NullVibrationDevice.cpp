/*
 * Logs each motor request with the clock's current time instead of vibrating.
 */
#include "engine/input/NullVibrationDevice.h"

#include "engine/core/GameTime.h"

namespace engine {

void NullVibrationDevice::RunMotor(int milliseconds) {
  requests_.push_back({clock_ != nullptr ? clock_->Now() : 0.0, milliseconds});
}

}  // namespace engine
