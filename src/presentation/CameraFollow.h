#pragma once

#include "engine/input/VirtualJoystick.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// Keeps the view on the character: late in every frame it eases its own
// object towards a point above and behind the target, pushed ahead where
// the stick points, at a fixed downward angle. While the buff runs it widens
// the main camera's view and shakes it. The main camera is meant to sit
// under this object at its local origin: the follow moves this object, the
// shake moves the camera about that origin.
class CameraFollow : public engine::ComponentOf<CameraFollow> {
 public:
  static void Describe(engine::ComponentTypeBuilder<CameraFollow>& type);

  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::VirtualJoystick> joystick;
  engine::Vector3 baseOffset{0.0f, 10.0f, -5.0f};
  float followSpeed = 5.0f;
  float lookAheadDistance = 1.5f;
  // Set by whoever drives the view for a while (the upgrade popup's lift,
  // the altars' cut-scenes): the late step then does nothing at all.
  bool isPaused = false;

  void SaveCurrentPosition();
  // Pauses the follow once the lift has arrived.
  void LockCameraY(float yValue, float duration);
  // Back to the saved position; the follow resumes on arrival.
  void RestoreCamera(float duration);

  const engine::Vector3& SavedPosition() const { return savedPosition_; }
  const engine::Vector3& TargetBasePosition() const { return targetBasePosition_; }
  float CurrentTargetFOV() const { return currentTargetFOV_; }
  bool IsZooming() const { return isZooming_; }
  bool WasBuffActive() const { return wasBuffActive_; }
  bool IsShaking() const { return shakeTween_.IsActive(); }

 protected:
  void OnSetUp() override;
  void OnLateFrame() override;

 private:
  void UpdateZoom(bool buff);
  void ZoomIn();
  void ZoomOut();
  engine::TweenHandle TweenFieldOfView(float to, float duration);
  void UpdateShake(bool buff);
  void StartShake();
  void StopShake();
  engine::Vector3 Offset() const;
  void Follow();
  void MoveTo(const engine::Vector3& destination, float duration, bool pausedOnArrival);

  engine::Vector3 savedPosition_;
  engine::Vector3 targetBasePosition_;
  float currentTargetFOV_ = 65.0f;
  bool isZooming_ = false;
  bool wasBuffActive_ = false;
  engine::TweenHandle shakeTween_;
  engine::Ref<engine::Camera> mainCam_;
  engine::TweenHandle move_;  // the running lift or return
};

}  // namespace game
