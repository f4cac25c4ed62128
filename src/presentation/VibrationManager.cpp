#include "presentation/VibrationManager.h"

#include "engine/Engine.h"
#include "engine/input/VibrationDevice.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

engine::InstanceSlot<VibrationManager>& Slot() {
  static engine::InstanceSlot<VibrationManager> slot;
  return slot;
}

// Game time held as a float rounds off more the longer a stage runs; a
// request a whole cooldown after the last must not fall just short of it.
// Far below a frame, so no request that is really too soon gets through.
constexpr float kClockSlack = 1e-3f;

}  // namespace

VibrationManager* VibrationManager::Instance() { return Slot().Get(); }

void VibrationManager::Describe(engine::ComponentTypeBuilder<VibrationManager>& type) {
  type.Name("VibrationManager")
      .Field("lastVibrateTime", &VibrationManager::lastVibrateTime)
      .Range(-1000000000, 1000000000)
      .Field("vibrateCooldown", &VibrationManager::vibrateCooldown)
      .Range(0, 3600)
      .Operation("Vibrate", &VibrationManager::Vibrate);
}

void VibrationManager::OnCreate() {
  if (!Slot().Claim(*this)) GetScene().Destroy(Object());
}

void VibrationManager::Vibrate(int milliseconds) {
  const auto now = static_cast<float>(GetTime().Now());
  if (now - lastVibrateTime + kClockSlack < vibrateCooldown) return;
  lastVibrateTime = now;
  GetEngine().GetVibration().Vibrate(milliseconds);
}

}  // namespace game
