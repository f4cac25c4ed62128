#include "zones/AltarCutScene.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/core/GameTime.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/PlayerMovement.h"
#include "presentation/AudioManager.h"

namespace game {

namespace {

const engine::Vector3 kFramingOffset{0.0f, 12.0f, -5.0f};
constexpr float kFramingFieldOfView = 40.0f;
constexpr float kZoomSeconds = 0.3f;
constexpr double kHoldSeconds = 0.8;

PlayerMovement* MovementOf(engine::SceneObject* player) {
  return player != nullptr ? player->GetComponent<PlayerMovement>() : nullptr;
}

}  // namespace

void AltarCutScene::HoldUp(engine::SceneObject* player, int item) {
  if (PlayerMovement* movement = MovementOf(player)) movement->PlayFoundMoneybagAnimation(item);
}

engine::Routine AltarCutScene::Play(engine::Component& owner, Setting setting, std::function<void()> onDone) {
  engine::SetActive(setting.shownItem, false);
  camera_ = engine::Camera::Main(owner.GetEngine());
  // The rig carries the follow and the camera sits below it.
  follow_ = camera_ ? camera_->Object().GetComponentInParent<CameraFollow>() : nullptr;
  if (CameraFollow* follow = follow_.Get()) follow->isPaused = true;
  player_ = setting.player;
  playing_ = true;
  original_ = CameraPose();
  if (const engine::Camera* camera = camera_.Get()) {
    originalLocalPosition_ = camera->GetTransform().LocalPosition();
    originalLocalRotation_ = camera->GetTransform().LocalRotation();
  }
  const Pose framing = FramingPose();
  if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && setting.sound) audio->PlaySFX(*setting.sound);

  // Each swing takes its first step in the frame it starts.
  float t = 0.0f;
  do {
    t += owner.GetTime().DeltaTime();
    Show(Between(original_, framing, t / kZoomSeconds));
    co_await engine::NextFrame();
  } while (t < kZoomSeconds);
  co_await engine::Seconds(kHoldSeconds);
  t = 0.0f;
  do {
    t += owner.GetTime().DeltaTime();
    if (t < kZoomSeconds) {
      Show(Between(framing, original_, t / kZoomSeconds));
    } else {
      ShowOriginal();
    }
    co_await engine::NextFrame();
  } while (t < kZoomSeconds);

  Release();
  onDone();
}

bool AltarCutScene::Abandon() {
  if (!playing_) return false;
  ShowOriginal();
  Release();
  return true;
}

// Straight and without easing; a swing's last step lands on its end pose.
AltarCutScene::Pose AltarCutScene::Between(const Pose& from, const Pose& to, float k) {
  k = engine::Clamp01(k);
  if (k >= 1.0f) return to;
  return {from.position + (to.position - from.position) * k, engine::Quaternion::Slerp(from.rotation, to.rotation, k),
          from.fieldOfView + (to.fieldOfView - from.fieldOfView) * k};
}

AltarCutScene::Pose AltarCutScene::CameraPose() const {
  const engine::Camera* camera = camera_.Get();
  if (camera == nullptr) return {};
  const engine::Transform& transform = camera->GetTransform();
  return {transform.Position(), transform.Rotation(), camera->fieldOfView};
}

// Fixed where the character stands as it starts; without a character the
// camera stays where it is.
AltarCutScene::Pose AltarCutScene::FramingPose() const {
  const engine::SceneObject* player = player_.Get();
  if (player == nullptr) return original_;
  const engine::Vector3 framed = player->GetTransform().Position();
  const engine::Vector3 position = framed + kFramingOffset;
  return {position, engine::Quaternion::LookRotation(framed - position, engine::Vector3::Up()), kFramingFieldOfView};
}

void AltarCutScene::Show(const Pose& pose) {
  engine::Camera* camera = camera_.Get();
  if (camera == nullptr) return;
  camera->GetTransform().SetPosition(pose.position);
  camera->GetTransform().SetRotation(pose.rotation);
  camera->fieldOfView = pose.fieldOfView;
}

// Put back where it sat under its parent: setting the world rotation again
// would come back a rounding away from it under a turned rig.
void AltarCutScene::ShowOriginal() {
  engine::Camera* camera = camera_.Get();
  if (camera == nullptr) return;
  camera->GetTransform().SetLocalPosition(originalLocalPosition_);
  camera->GetTransform().SetLocalRotation(originalLocalRotation_);
  camera->fieldOfView = original_.fieldOfView;
}

void AltarCutScene::Release() {
  playing_ = false;
  if (CameraFollow* follow = follow_.Get()) follow->isPaused = false;
  if (PlayerMovement* movement = MovementOf(player_.Get())) movement->EndFoundMoneybagAnimation();
}

}  // namespace game
