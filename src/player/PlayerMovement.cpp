/*
 * Turns the stick into movement, facing and the "Move" animation while CanMove is on, and applies
 * the fall. OnSetUp starts "GettingUp" with CanMove off, and OnIdle switches it on. Buff, bag and
 * speed are read from GameManager on each walking frame; currentBuffState_ only remembers which
 * buff state the body box was last sized for. The scripted animations go through PlayState, and
 * the found-item one can hold back the fall as well as the walk.
 */
#include "player/PlayerMovement.h"

#include <cstddef>

#include "engine/Engine.h"
#include "engine/core/GameTime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "player/CharacterMotion.h"

namespace game {

namespace {

constexpr float kAttackSpeedFactor = 0.8f;
constexpr float kBuffSpeed = 5.0f;

}  // namespace

void PlayerMovement::Describe(engine::ComponentTypeBuilder<PlayerMovement>& type) {
  type.Name("PlayerMovement")
      .Field("CanMove", &PlayerMovement::CanMove)
      .Traced("CanMove")
      .Field("joystick", &PlayerMovement::joystick)
      .Field("gravity", &PlayerMovement::gravity)
      .Range(-1000, 1000)
      .State("controller", &PlayerMovement::controller_)
      .State("velocity", &PlayerMovement::velocity_)
      .State("animator", &PlayerMovement::animator_)
      .State("mainCamera", &PlayerMovement::mainCamera_)
      .State("isPlayingFoundMoneybag", &PlayerMovement::isPlayingFoundMoneybag_)
      .Traced("isPlayingFoundMoneybag")
      .Field("FullBag", &PlayerMovement::FullBag)
      .Field("WeaponGets", &PlayerMovement::WeaponGets)
      .State("boxCollider", &PlayerMovement::boxCollider_)
      .Field("normalSize", &PlayerMovement::normalSize)
      .Range(0, 10000)
      .Field("buffSize", &PlayerMovement::buffSize)
      .Range(0, 10000)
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
  // Matches currentBuffState_, which starts false. If the buff is already running, the first Walk
  // sees the difference and resizes the box.
  if (engine::BoxCollider* box = boxCollider_.Get()) box->SetSize(normalSize);
  PlayState("GettingUp");
  CanMove = false;
}

void PlayerMovement::OnFrame() {
  if (CanMove) {
    // Returning here skips Fall too. The flag is tested only while CanMove is on, so a character
    // that cannot move yet still falls.
    if (isPlayingFoundMoneybag_) return;
    // Without the game state there is no speed to walk at; the character
    // still falls.
    if (const GameManager* game = GameManager::Instance()) Walk(*game);
  }
  Fall(controller_.Get(), velocity_, gravity, GetTime().DeltaTime());
}

void PlayerMovement::Walk(const GameManager& game) {
  const bool buff = game.isBuffActive;
  // Done before the stick is read, so the box follows the buff even when the character stands
  // still, and is resized only when the state changes.
  if (buff != currentBuffState_) ApplyBuffBox(buff);
  ShowFullBagMark(game);

  const StickReading stick = StickReading::Of(joystick.Get());
  engine::Animator* animator = animator_.Get();
  // Only the state named "Attack" counts; in any other state the walk keeps its full speed and
  // "Move" follows the stick.
  const bool inAttack = animator != nullptr && animator->IsInState("Attack");
  const bool walking = stick.Pushed();
  // While the buff runs its own animation plays, so walking is not shown.
  if (!buff && animator != nullptr) animator->SetBool("Move", walking && !inAttack);
  if (!walking) return;

  const float dt = GetTime().DeltaTime();
  if (engine::CharacterMover* mover = controller_.Get()) {
    mover->Move(stick.Direction() * (WalkSpeed(game, inAttack) * dt));
  }
  // Reached only with the stick pushed, so letting go leaves the character facing its last way.
  TurnTowards(GetTransform(), stick.Heading(), dt);
}

void PlayerMovement::ApplyBuffBox(bool buffActive) {
  currentBuffState_ = buffActive;
  if (engine::BoxCollider* box = boxCollider_.Get()) box->SetSize(buffActive ? buffSize : normalSize);
}

void PlayerMovement::ShowFullBagMark(const GameManager& game) {
  engine::SceneObject* mark = FullBag.Get();
  if (mark == nullptr) return;
  const bool full = game.IsBagFull();
  // Compared first so that SetActive is called only when the bag becomes full or gets room again,
  // not on every frame.
  if (mark->ActiveSelf() != full) mark->SetActive(full);
}

// The buff speed replaces the player's own and ignores swings. Otherwise a moveSpeed of 3 gives 3
// when walking and 3 × 0.8 = 2.4 during a swing.
float PlayerMovement::WalkSpeed(const GameManager& game, bool inAttack) const {
  if (game.isBuffActive) return kBuffSpeed;
  const float speed = game.playerStats.moveSpeed;
  return inAttack ? speed * kAttackSpeedFactor : speed;
}

// The index is not clamped: with three objects, 1 shows the middle one, while -1 or 3 hides them
// all. An empty slot is skipped but still counts as an index.
void PlayerMovement::UpdateWeaponVisual(int weaponLevel) {
  for (std::size_t i = 0; i < WeaponGets.size(); ++i) {
    if (engine::SceneObject* visual = WeaponGets[i].Get()) {
      visual->SetActive(static_cast<int>(i) == weaponLevel);
    }
  }
}

void PlayerMovement::PlayFoundMoneybagAnimation(int num) {
  // Without an animator nothing is shown and no freeze begins, since EndFoundMoneybagAnimation
  // would return before clearing the flag.
  if (animator_.Get() == nullptr) return;
  // Here num is an index into WeaponGets, so the matching object is shown and the others are
  // hidden.
  UpdateWeaponVisual(num);
  PlayState("GetBox");
  isPlayingFoundMoneybag_ = true;
  FaceCamera(GetTransform(), mainCamera_.Get());
}

void PlayerMovement::EndFoundMoneybagAnimation() {
  if (animator_.Get() == nullptr) return;
  PlayState("BreathingIdle");
  // Lets OnFrame walk and fall again; the object shown from WeaponGets is left as it is.
  isPlayingFoundMoneybag_ = false;
}

// Changes only the animation. Speed and body box follow isBuffActive in Walk, so neither this call
// nor EndBuff starts or stops the buff itself.
void PlayerMovement::PlayBuffAnimation() { PlayState("BuffRun"); }

void PlayerMovement::EndBuff() { PlayState("BreathingIdle"); }

// A swing or the getting up that the state cuts short still ends: the
// animator fires their end events as it leaves them.
void PlayerMovement::PlayState(const char* state) {
  if (engine::Animator* animator = animator_.Get()) animator->Play(state);
}

}  // namespace game
