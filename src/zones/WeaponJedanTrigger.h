#pragma once

#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"
#include "zones/AltarCutScene.h"

namespace game {

// An altar holding the next weapon. Walking in hands over the ore it still
// needs, all at once; the gems then fly to the altar one by one while its
// counter counts down, over as many visits as it takes. The last gem plays
// the cut-scene, after which the weapon level is the altar's number.
class WeaponJedanTrigger : public engine::ComponentOf<WeaponJedanTrigger> {
 public:
  static void Describe(engine::ComponentTypeBuilder<WeaponJedanTrigger>& type);

  int weaponNum = 0;
  engine::Ref<engine::SceneObject> Effect;
  engine::Ref<engine::SceneObject> Weapon;
  engine::Ref<engine::SceneObject> JedanUI;
  bool getWeapon = false;
  int requiredGems = 5;
  engine::Ref<engine::TextLabel> gemCountText;
  engine::Ref<engine::SceneObject> gemEffectPrefab;
  engine::Ref<engine::SceneObject> gemTargetPoint;

  int CurrentGems() const { return currentGems_; }
  // Taken from the bag and still on their way to the counter.
  int UncountedGems() const { return uncountedGems_; }
  bool IsPlayingCutScene() const { return cutScene_.IsPlaying(); }

 protected:
  void OnSetUp() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;
  void OnDeactivate() override;

 private:
  void TryTrigger(engine::Collider& playerCollider);
  engine::Routine DonateGemEffectCoroutine(int count, engine::Ref<engine::SceneObject> player);
  engine::Routine HandleMoneybagSequence();
  void SpawnGemEffect();
  void UpdateGemUI();
  void GrantWeapon();
  void ReturnUncountedOre();

  int currentGems_ = 0;
  int uncountedGems_ = 0;
  engine::Ref<engine::SceneObject> playerTransform_;
  bool isTriggered_ = false;
  AltarCutScene cutScene_;
};

}  // namespace game
