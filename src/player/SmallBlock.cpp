#include "player/SmallBlock.h"

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "game/GameManager.h"

namespace game {

namespace {

constexpr float kSpinDegrees = 360.0f;  // per unit of the random spin axis
constexpr float kSpinSeconds = 1.0f;
constexpr engine::Vector3 kHopOffset{0.0f, 1.5f, 0.0f};
constexpr float kHopHeight = 1.5f;
constexpr int kHops = 1;
constexpr float kHopSeconds = 0.4f;
constexpr float kPauseBeforeFlight = 0.05f;
constexpr float kFlightSecondsPerUnit = 0.125f;
constexpr float kArrivalScale = 0.2f;
constexpr float kRegrowSeconds = 0.2f;

}  // namespace

void SmallBlock::Describe(engine::ComponentTypeBuilder<SmallBlock>& type) {
  type.Name("SmallBlock")
      .Field("pieceType", &SmallBlock::pieceType)
      .Field("attractDelay", &SmallBlock::attractDelay)
      .Range(0, 3600)
      .Field("groundStopDelay", &SmallBlock::groundStopDelay)
      .Range(0, 3600)
      .State("canBeCollected", &SmallBlock::canBeCollected_)
      .Traced("canBeCollected")
      .State("stopped", &SmallBlock::stopped_)
      .Traced("stopped")
      .State("isAbsorbing", &SmallBlock::isAbsorbing_)
      .Traced("isAbsorbing")
      .State("absorbingTarget", &SmallBlock::absorbingTarget_)
      .State("originalScale", &SmallBlock::originalScale_)
      .State("rb", &SmallBlock::rb_)
      .Operation("CanBeAbsorbed", &SmallBlock::CanBeAbsorbed)
      .Operation("EnableCollect", &SmallBlock::EnableCollect)
      .Operation("StopPhysicsAndSpin", &SmallBlock::StopPhysicsAndSpin);
}

void SmallBlock::OnCreate() {
  rb_ = Object().GetComponent<engine::RigidBody>();
  originalScale_ = GetTransform().LocalScale();
}

// Runs on every spawn from the pool too: the pool has already placed the
// piece, so everything else starts over here.
void SmallBlock::OnActivate() {
  Tweens().KillAll();
  GetTransform().SetLocalScale(originalScale_);
  canBeCollected_ = false;
  stopped_ = false;
  isAbsorbing_ = false;
  if (engine::RigidBody* body = rb_.Get()) {
    Halt(*body);
    MakeDynamic(*body);
  }
  CallAfter(attractDelay, [this] { EnableCollect(); });
  CallAfter(groundStopDelay, [this] { StopPhysicsAndSpin(); });
}

// The delayed steps and the flight's routine end with the activation on
// their own; tweens outlive it unless stopped.
void SmallBlock::OnDeactivate() { Tweens().KillAll(); }

void SmallBlock::StopPhysicsAndSpin() {
  if (stopped_) return;
  if (engine::RigidBody* body = rb_.Get()) {
    Halt(*body);
    body->SetUseGravity(false);
    body->SetKinematic(true);
  }
  stopped_ = true;
}

void SmallBlock::Halt(engine::RigidBody& body) {
  body.SetVelocity(engine::Vector3::Zero());
  body.SetAngularVelocity(engine::Vector3::Zero());
}

void SmallBlock::MakeDynamic(engine::RigidBody& body) {
  body.SetKinematic(false);
  body.SetUseGravity(true);
}

void SmallBlock::StartAbsorb(engine::SceneObject& target) {
  if (isAbsorbing_) return;
  isAbsorbing_ = true;
  absorbingTarget_ = target;
  StartRoutine(AbsorbRoutine());
}

engine::Routine SmallBlock::AbsorbRoutine() {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 spinTo = transform.EulerAngles() + GetRandom().OnUnitSphere() * kSpinDegrees;
  const engine::TweenHandle spin = Tweens()
                                       .Rotate(spinTo, kSpinSeconds, engine::RotateMode::FastBeyond360)
                                       .SetEase(engine::Ease::Linear)
                                       .SetLoops(-1, engine::LoopType::Restart);
  const engine::TweenHandle hop =
      Tweens().Jump(transform.Position() + kHopOffset, kHopHeight, kHops, kHopSeconds).SetEase(engine::Ease::OutQuad);
  co_await engine::WhenDone(hop);
  co_await engine::Seconds(kPauseBeforeFlight);
  spin.Kill();
  // A bag that has gone meanwhile leaves the piece to be taken by another.
  if (const engine::SceneObject* bag = absorbingTarget_.Get()) {
    FlyInto(bag->GetTransform().Position());
  } else {
    DropBack();
  }
}

// To where the bag is now: the flight does not follow a bag that moves on.
void SmallBlock::FlyInto(const engine::Vector3& bag) {
  const float duration = engine::Vector3::Distance(GetTransform().Position(), bag) * kFlightSecondsPerUnit;
  Tweens()
      .CreateSequence()
      .Append(Tweens().Move(bag, duration).SetEase(engine::Ease::InQuad))
      .Join(Tweens().Scale(engine::Vector3::One() * kArrivalScale, duration).SetEase(engine::Ease::InQuad))
      .OnComplete([this] { Arrive(); });
}

void SmallBlock::Arrive() {
  GameManager* game = GameManager::Instance();
  // Without a game state there is nowhere to count it, so it stays out.
  if (game == nullptr || game->IsBagFull()) {
    DropBack();
    return;
  }
  game->CollectPiece(pieceType);
  Object().SetActive(false);
}

// Refused: the piece grows back and falls from where it is, still
// collectable, so the bag takes it as soon as it has room.
void SmallBlock::DropBack() {
  isAbsorbing_ = false;
  Tweens().Scale(originalScale_, kRegrowSeconds).SetEase(engine::Ease::OutBack);
  engine::RigidBody* body = rb_.Get();
  if (body == nullptr) {
    body = &Object().AddComponent<engine::RigidBody>();
    rb_ = body;
  }
  MakeDynamic(*body);
}

}  // namespace game
