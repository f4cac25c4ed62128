#include "zones/KeyJedanTrigger.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/GameManager.h"
#include "game/SceneTags.h"

namespace game {

void KeyJedanTrigger::Describe(engine::ComponentTypeBuilder<KeyJedanTrigger>& type) {
  type.Name("KeyJedanTrigger")
      .Field("weaponNum", &KeyJedanTrigger::weaponNum)
      .Range(0, 255)
      .Field("Effect", &KeyJedanTrigger::Effect)
      .Field("Key", &KeyJedanTrigger::Key)
      .Field("getKey", &KeyJedanTrigger::getKey)
      .Traced("getKey")
      .State("playerTransform", &KeyJedanTrigger::playerTransform_);
}

void KeyJedanTrigger::OnSetUp() { getKey = false; }

// One cut-scene at a time: a second one would take the swinging camera's
// pose for the one to return to.
void KeyJedanTrigger::OnTriggerEnter(engine::Collider& other) {
  if (getKey || cutScene_.IsPlaying() || !IsPlayer(other)) return;
  playerTransform_ = other.Object();
  AltarCutScene::HoldUp(&other.Object(), weaponNum);
  StartRoutine(HandleMoneybagSequence());
}

// A cut-scene cut short still gives the key and lets the view and the
// character go.
void KeyJedanTrigger::OnDeactivate() {
  if (cutScene_.Abandon()) GiveKey();
}

engine::Routine KeyJedanTrigger::HandleMoneybagSequence() {
  return cutScene_.Play(*this, {Key, playerTransform_, {}}, [this] { GiveKey(); });
}

void KeyJedanTrigger::GiveKey() {
  getKey = true;
  engine::SetActive(Effect, false);
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  game->getKey = true;
  GetEngine().GetJournal().Record({"key", {}});
}

}  // namespace game
