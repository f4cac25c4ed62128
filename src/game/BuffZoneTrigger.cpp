/*
 * Gives the player the timed buff when their collider enters the zone, and uses the zone up. The
 * enter handler checks who came in, marks the zone taken, hides its two objects and then asks the
 * game state for the buff.
 */
#include "game/BuffZoneTrigger.h"

#include "engine/scene/SceneObject.h"
#include "game/GameManager.h"
#include "game/SceneTags.h"
#include "player/PlayerAttack.h"
#include "player/PlayerMovement.h"
#include "presentation/AudioManager.h"

namespace game {

namespace {

constexpr int kTakenSound = 7;

}  // namespace

void BuffZoneTrigger::Describe(engine::ComponentTypeBuilder<BuffZoneTrigger>& type) {
  type.Name("BuffZoneTrigger")
      .Field("BuffObj", &BuffZoneTrigger::BuffObj)
      .Field("BuffCanvas", &BuffZoneTrigger::BuffCanvas)
      .State("buff", &BuffZoneTrigger::buff_)
      .Traced("buff");
}

// A character that cannot walk or attack cannot take the zone; it stays.
void BuffZoneTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other) || buff_) return;
  engine::SceneObject& entering = other.Object();
  PlayerMovement* movement = entering.GetComponent<PlayerMovement>();
  PlayerAttack* attack = entering.GetComponent<PlayerAttack>();
  if (movement == nullptr || attack == nullptr) return;
  // Set without waiting for StartBuff's decision; from here on a further entry stops at the first
  // test.
  buff_ = true;
  engine::SetActive(BuffObj, false);
  engine::SetActive(BuffCanvas, false);
  if (GameManager* game = GameManager::Instance()) game->StartBuff(movement);
  // Done whatever StartBuff decided, as it returns before touching the attack when a buff already
  // runs.
  attack->isAttacking = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(kTakenSound);
}

}  // namespace game
