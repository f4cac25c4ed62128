#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "presentation/CameraFollow.h"

namespace game {

class GameManager;

// The upgrade popup: shows the next speed and bag levels with their prices
// and sells them for gold. Opening it lifts the follow camera; closing it
// brings the camera back.
class PlayerUpgradeManager : public engine::ComponentOf<PlayerUpgradeManager> {
 public:
  static void Describe(engine::ComponentTypeBuilder<PlayerUpgradeManager>& type);

  engine::Ref<CameraFollow> cameraFollow;
  engine::Ref<engine::SceneObject> popup;
  engine::Ref<engine::TextLabel> speedLevelText;
  engine::Ref<engine::TextLabel> speedCostText;
  engine::Ref<engine::TextLabel> speedValueText;
  engine::Ref<engine::TextLabel> bagLevelText;
  engine::Ref<engine::TextLabel> bagCostText;
  engine::Ref<engine::TextLabel> bagValueText;
  engine::Ref<engine::Button> speedUpgradeButton;
  engine::Ref<engine::Button> bagUpgradeButton;
  engine::Ref<engine::SceneObject> LevelUpEffect;

  void OpenPopup();
  void ClosePopup();
  // Each buys one level when there is one and the gold covers it; otherwise
  // nothing happens at all.
  void UpgradeSpeed();
  void UpgradeBag();

 private:
  // `upgrade` names it in the journal: "speed" or "bag".
  template <class Value>
  void Buy(GameManager& game, const char* upgrade, int& level, const std::vector<int>& costs,
           const std::vector<Value>& values, Value& stat);
  void UpdateUI();
  void ShowOffer(const GameManager& game, int level, const std::vector<int>& costs, std::size_t levelCount,
                 const engine::Ref<engine::TextLabel>& costText, const engine::Ref<engine::Button>& button);
  void RestartLevelUpEffect();
};

}  // namespace game
