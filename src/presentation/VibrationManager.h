#pragma once

#include "engine/scene/Component.h"

namespace game {

// The one gate to the device's vibration: requests closer together than the
// cooldown are dropped. The on/off switch is the callers' to check
// (AudioManager::vibrate).
class VibrationManager : public engine::ComponentOf<VibrationManager> {
 public:
  static void Describe(engine::ComponentTypeBuilder<VibrationManager>& type);
  static VibrationManager* Instance();

  float lastVibrateTime = -999;  // game seconds
  float vibrateCooldown = 0.3f;

  void Vibrate(int milliseconds);

 protected:
  void OnCreate() override;
};

}  // namespace game
