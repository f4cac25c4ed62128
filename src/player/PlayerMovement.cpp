#include "player/PlayerMovement.h"

#include <cmath>
#include <cstddef>

#include "engine/Engine.h"
#include "engine/core/GameTime.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"

namespace game {

namespace {

constexpr float kDeadZone = 0.1f;
constexpr float kZeroDirection = 1e-5f;
constexpr float kAttackSpeedFactor = 0.8f;
constexpr float kBuffSpeed = 5.0f;
constexpr float kTurnRate = 10.0f;
// Keeps the character pressed to the ground once it has landed.
constexpr float kGroundedFallSpeed = -2.0f;
constexpr float kZeroFlatForward = 1e-10f;

}  // namespace

void PlayerMovement::Describe(engine::ComponentTypeBuilder<PlayerMovement>& type) {
  type.Name("PlayerMovement")
      .Field("CanMove", &PlayerMovement::CanMove)
      .Traced("CanMove")
      .Field("joystick", &PlayerMovement::joystick)
      .Field("gravity", &PlayerMovement::gravity)
      .State("velocity", &PlayerMovement::velocity_)
      .State("isPlayingFoundMoneybag", &PlayerMovement::isPlayingFoundMoneybag_)
      .Traced("isPlayingFoundMoneybag")
      .Field("FullBag", &PlayerMovement::FullBag)
      .Field("WeaponGets", &PlayerMovement::WeaponGets)
      .Field("normalSize", &PlayerMovement::normalSize)
      .Field("buffSize", &PlayerMovement::buffSize)
      .State("currentBuffState", &PlayerMovement::currentBuffState_)
      .Traced("currentBuffState")
      .Operation("OnIdle", &PlayerMovement::OnIdle)
      .Operation("UpdateWeaponVisual", &PlayerMovement::UpdateWeaponVisual)
      .Operation("PlayFoundMoneybagAnimation", &PlayerMovement::PlayFoundMoneybagAnimation)
      .Operation("EndFoundMoneybagAnimation", &PlayerMovement::EndFoundMoneybagAnimation)
      .Operation("PlayBuffAnimation", &PlayerMovement::PlayBuffAnimation)
      .Operation("EndBuff", &PlayerMovement::EndBuff);
}

void PlayerMovement::OnSetUp() {
  controller_ = Object().GetComponent<engine::CharacterMover>();
  animator_ = Object().GetComponent<engine::Animator>();
  // On the character or below it: zones count every collider of the object
  // tagged "Player", so a stage keeps the body box on an untagged child and
  // one walk into a zone stays one entry.
  boxCollider_ = Object().GetComponentInChildren<engine::BoxCollider>();
  mainCamera_ = engine::Camera::Main(GetEngine());
  if (engine::BoxCollider* box = boxCollider_.Get()) box->SetSize(normalSize);
  PlayState("GettingUp");
  CanMove = false;
}

void PlayerMovement::OnFrame() {
  if (CanMove) {
    if (isPlayingFoundMoneybag_) return;
    // Without the game state there is no speed to walk at; the character
    // still falls.
    if (const GameManager* game = GameManager::Instance()) Walk(*game);
  }
  Fall();
}

void PlayerMovement::Walk(const GameManager& game) {
  const bool buff = game.isBuffActive;
  if (buff != currentBuffState_) ApplyBuffBox(buff);
  ShowFullBagMark(game);

  const engine::VirtualJoystick* stick = joystick.Get();
  const float h = stick != nullptr ? stick->Horizontal() : 0.0f;
  const float v = stick != nullptr ? stick->Vertical() : 0.0f;
  const float deflection = std::sqrt(h * h + v * v);
  engine::Animator* animator = animator_.Get();
  const bool inAttack = animator != nullptr && animator->IsInState("Attack");
  const bool walking = deflection >= kDeadZone;
  // While the buff runs its own animation plays, so walking is not shown.
  if (!buff && animator != nullptr) animator->SetBool("Move", walking && !inAttack);
  if (!walking) return;

  const engine::Vector3 heading{h, 0.0f, v};
  const engine::Vector3 direction = deflection > kZeroDirection ? heading / deflection : engine::Vector3::Zero();
  const float dt = GetTime().DeltaTime();
  if (engine::CharacterMover* mover = controller_.Get()) mover->Move(direction * (WalkSpeed(game, inAttack) * dt));
  TurnTowards(heading);
}

void PlayerMovement::ApplyBuffBox(bool buffActive) {
  currentBuffState_ = buffActive;
  if (engine::BoxCollider* box = boxCollider_.Get()) box->SetSize(buffActive ? buffSize : normalSize);
}

void PlayerMovement::ShowFullBagMark(const GameManager& game) {
  engine::SceneObject* mark = FullBag.Get();
  if (mark == nullptr) return;
  const bool full = game.IsBagFull();
  if (mark->ActiveSelf() != full) mark->SetActive(full);
}

float PlayerMovement::WalkSpeed(const GameManager& game, bool inAttack) const {
  if (game.isBuffActive) return kBuffSpeed;
  const float speed = game.playerStats.moveSpeed;
  return inAttack ? speed * kAttackSpeedFactor : speed;
}

void PlayerMovement::TurnTowards(const engine::Vector3& heading) {
  engine::Transform& transform = GetTransform();
  const engine::Quaternion target = engine::Quaternion::LookRotation(heading, engine::Vector3::Up());
  transform.SetRotation(engine::Quaternion::Slerp(transform.Rotation(), target, GetTime().DeltaTime() * kTurnRate));
}

void PlayerMovement::Fall() {
  engine::CharacterMover* mover = controller_.Get();
  if (mover == nullptr) return;
  if (!mover->IsGrounded()) {
    const float dt = GetTime().DeltaTime();
    velocity_.y += gravity * dt;
    mover->Move(velocity_ * dt);
  } else if (velocity_.y < 0.0f) {
    velocity_.y = kGroundedFallSpeed;
  }
}

void PlayerMovement::UpdateWeaponVisual(int weaponLevel) {
  for (std::size_t i = 0; i < WeaponGets.size(); ++i) {
    if (engine::SceneObject* visual = WeaponGets[i].Get()) {
      visual->SetActive(static_cast<int>(i) == weaponLevel);
    }
  }
}

void PlayerMovement::PlayFoundMoneybagAnimation(int num) {
  if (animator_.Get() == nullptr) return;
  UpdateWeaponVisual(num);
  PlayState("GetBox");
  isPlayingFoundMoneybag_ = true;
  FaceCamera();
}

void PlayerMovement::FaceCamera() {
  const engine::Camera* camera = mainCamera_.Get();
  if (camera == nullptr) return;
  engine::Vector3 forward = camera->GetTransform().Forward();
  forward.y = 0.0f;
  if (forward.SqrLength() < kZeroFlatForward) return;
  GetTransform().SetRotation(engine::Quaternion::LookRotation({-forward.x, 0.0f, -forward.z}, engine::Vector3::Up()));
}

void PlayerMovement::EndFoundMoneybagAnimation() {
  if (animator_.Get() == nullptr) return;
  PlayState("BreathingIdle");
  isPlayingFoundMoneybag_ = false;
}

void PlayerMovement::PlayBuffAnimation() { PlayState("BuffRun"); }

void PlayerMovement::EndBuff() { PlayState("BreathingIdle"); }

void PlayerMovement::PlayState(const char* state) {
  if (engine::Animator* animator = animator_.Get()) animator->Play(state);
}

}  // namespace game
