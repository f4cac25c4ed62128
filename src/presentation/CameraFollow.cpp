#include "presentation/CameraFollow.h"

#include "engine/Engine.h"
#include "engine/core/GameTime.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"
#include "game/GameManager.h"

namespace game {

namespace {

constexpr float kNormalFieldOfView = 65.0f;
constexpr float kBuffFieldOfView = 80.0f;
constexpr float kDipFieldOfView = 50.0f;
constexpr float kDipSeconds = 0.2f;
constexpr float kWidenSeconds = 0.5f;
constexpr float kNarrowSeconds = 0.3f;
constexpr const char* kFieldOfViewTweenId = "CameraFOV";

constexpr float kShakeLoopSeconds = 1.0f;
constexpr float kShakeStrength = 0.1f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr const char* kShakeTweenId = "CameraShake";

constexpr float kPitchDegrees = 60.0f;
// The stick's small centre. Measured as a length: 0.1 squared in single
// precision comes out above 0.01, which would put a deflection of exactly
// 0.1 outside the centre.
constexpr float kStickCentre = 0.1f;

}  // namespace

void CameraFollow::Describe(engine::ComponentTypeBuilder<CameraFollow>& type) {
  type.Name("CameraFollow")
      .Field("target", &CameraFollow::target)
      .Field("joystick", &CameraFollow::joystick)
      .Field("baseOffset", &CameraFollow::baseOffset)
      .Range(-10000, 10000)
      .Field("followSpeed", &CameraFollow::followSpeed)
      .Range(0, 1000)
      .Field("lookAheadDistance", &CameraFollow::lookAheadDistance)
      .Range(0, 1000)
      .Field("isPaused", &CameraFollow::isPaused)
      .Traced("isPaused")
      .State("savedPosition", &CameraFollow::savedPosition_)
      .State("targetBasePosition", &CameraFollow::targetBasePosition_)
      .State("currentTargetFOV", &CameraFollow::currentTargetFOV_)
      .Traced("currentTargetFOV")
      .State("isZooming", &CameraFollow::isZooming_)
      .Traced("isZooming")
      .State("wasBuffActive", &CameraFollow::wasBuffActive_)
      .Traced("wasBuffActive")
      .State("mainCam", &CameraFollow::mainCam_)
      .Operation("SaveCurrentPosition", &CameraFollow::SaveCurrentPosition)
      .Operation("RestoreCamera", &CameraFollow::RestoreCamera);
}

void CameraFollow::OnSetUp() {
  mainCam_ = engine::Camera::Main(GetEngine());
  if (engine::Camera* camera = mainCam_.Get()) {
    camera->SetDepthTextureMode(camera->GetDepthTextureMode() | engine::DepthTextureMode::Depth);
  }
}

void CameraFollow::OnLateFrame() {
  if (isPaused || !target || !joystick) return;
  const GameManager* game = GameManager::Instance();
  const bool buff = game != nullptr && game->isBuffActive;
  // Without a main camera there is no view to widen or shake; the follow
  // still runs.
  if (mainCam_) {
    UpdateZoom(buff);
    UpdateShake(buff);
  }
  Follow();
}

void CameraFollow::UpdateZoom(bool buff) {
  const float wanted = buff ? kBuffFieldOfView : kNormalFieldOfView;
  // A change during a zoom waits for its end, then gets a zoom of its own.
  if (isZooming_ || engine::Approximately(currentTargetFOV_, wanted)) return;
  isZooming_ = true;
  currentTargetFOV_ = wanted;
  GetEngine().GetTweens().KillById(kFieldOfViewTweenId);
  if (buff) {
    ZoomIn();
  } else {
    ZoomOut();
  }
}

// A short dip before the swing out; the dip keeps the tweens' own easing.
void CameraFollow::ZoomIn() {
  TweenFieldOfView(kDipFieldOfView, kDipSeconds).OnComplete([this] {
    TweenFieldOfView(kBuffFieldOfView, kWidenSeconds).SetEase(engine::Ease::OutSine).OnComplete([this] {
      isZooming_ = false;
    });
  });
}

void CameraFollow::ZoomOut() {
  TweenFieldOfView(kNormalFieldOfView, kNarrowSeconds).SetEase(engine::Ease::InOutSine).OnComplete([this] {
    isZooming_ = false;
  });
}

// Bound to this object, so a zoom dies with the follow and never calls back
// into it; the camera may go first.
engine::TweenHandle CameraFollow::TweenFieldOfView(float to, float duration) {
  const engine::Ref<engine::Camera> camera = mainCam_;
  return Tweens()
      .FloatTo([camera] { return camera ? camera->fieldOfView : 0.0f; },
               [camera](float value) {
                 if (engine::Camera* view = camera.Get()) view->fieldOfView = value;
               },
               to, duration)
      .SetId(kFieldOfViewTweenId);
}

void CameraFollow::UpdateShake(bool buff) {
  if (buff && !wasBuffActive_) {
    StartShake();
  } else if (!buff && wasBuffActive_) {
    StopShake();
  }
  wasBuffActive_ = buff;
}

void CameraFollow::StartShake() {
  if (shakeTween_.IsActive()) return;
  const engine::Vector3 strength{kShakeStrength, kShakeStrength, kShakeStrength};
  shakeTween_ = GetEngine()
                    .GetTweens()
                    .ShakePosition(mainCam_->Object(), kShakeLoopSeconds, strength, kShakeVibrato, kShakeRandomness,
                                   /*snapping=*/false, /*fadeOut=*/false)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetId(kShakeTweenId);
}

void CameraFollow::StopShake() {
  shakeTween_.Kill();
  shakeTween_ = {};
  if (engine::Camera* camera = mainCam_.Get()) camera->GetTransform().SetLocalPosition(engine::Vector3::Zero());
}

engine::Vector3 CameraFollow::Offset() const {
  const engine::Vector3 direction{joystick->Horizontal(), 0.0f, joystick->Vertical()};
  // Past the centre the shift has its full length, however far the stick goes.
  if (direction.Length() <= kStickCentre) return baseOffset;
  return baseOffset + direction.Normalized() * lookAheadDistance;
}

void CameraFollow::Follow() {
  targetBasePosition_ = target->GetTransform().Position() + Offset();
  const float t = engine::Clamp01(followSpeed * GetTime().DeltaTime());
  engine::Transform& transform = GetTransform();
  const engine::Vector3 from = transform.Position();
  // A whole step lands on the point itself, not a rounding away from it.
  transform.SetPosition(t >= 1.0f ? targetBasePosition_ : from + (targetBasePosition_ - from) * t);
  transform.SetRotation(engine::Quaternion::Euler(kPitchDegrees, 0.0f, 0.0f));
}

void CameraFollow::SaveCurrentPosition() { savedPosition_ = GetTransform().Position(); }

void CameraFollow::LockCameraY(float yValue, float duration) {
  const engine::Vector3 at = GetTransform().Position();
  MoveTo({at.x, yValue, at.z}, duration, /*pausedOnArrival=*/true);
}

void CameraFollow::RestoreCamera(float duration) { MoveTo(savedPosition_, duration, /*pausedOnArrival=*/false); }

void CameraFollow::MoveTo(const engine::Vector3& destination, float duration, bool pausedOnArrival) {
  // The latest lift or return wins: a lift cut short by a return must not
  // arrive later and leave the view up, held, with the popup gone.
  move_.Kill();
  move_ = Tweens().Move(destination, duration).SetEase(engine::Ease::InOutSine).OnComplete([this, pausedOnArrival] {
    isPaused = pausedOnArrival;
  });
}

}  // namespace game
