#pragma once

#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "zones/AltarCutScene.h"

namespace game {

// The altar of the stage's key: stepping onto it costs nothing. The
// character holds the key up through the altars' silent cut-scene, after
// which the game state has the key and the end gate opens.
class KeyJedanTrigger : public engine::ComponentOf<KeyJedanTrigger> {
 public:
  static void Describe(engine::ComponentTypeBuilder<KeyJedanTrigger>& type);

  int weaponNum = 0;
  engine::Ref<engine::SceneObject> Effect;
  engine::Ref<engine::SceneObject> Key;
  bool getKey = false;

  bool IsPlayingCutScene() const { return cutScene_.IsPlaying(); }

 protected:
  void OnSetUp() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDeactivate() override;

 private:
  engine::Routine HandleMoneybagSequence();
  void GiveKey();

  engine::Ref<engine::SceneObject> playerTransform_;
  AltarCutScene cutScene_;
};

}  // namespace game
