/*
 * Sells speed and bag levels and keeps the popup's labels and buttons in step with the game state.
 * Levels, price tables and stats belong to GameManager; this component holds only references to
 * the interface, camera and effect. Both upgrades go through Buy, which finds the price with
 * NextLevelCost, the same function ShowOffer uses, so what is offered and what is charged agree.
 * The display is refreshed on opening and after a purchase, not continuously.
 */
#include "zones/PlayerUpgradeManager.h"

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FormatText.h"
#include "game/GameManager.h"
#include "presentation/AudioManager.h"

namespace game {

namespace {

constexpr float kLiftHeight = 12.0f;
constexpr float kLiftSeconds = 0.5f;
constexpr float kReturnSeconds = 0.1f;
constexpr float kSpeedDisplayFactor = 10.0f;
constexpr int kLevelUpSound = 4;

// The price of the level after `level`, or none at the top. A level outside
// the tables (only code can put one there) has no next level either.
std::optional<int> NextLevelCost(const GameManager& game, int level, const std::vector<int>& costs,
                                 std::size_t levelCount) {
  // A negative level must be refused here, because the casts below would turn it into a huge
  // index.
  const bool belowTop = level >= 0 && level < game.MAX_LEVEL;
  // Buying needs a price at costs[level] and a result at values[level + 1]. With 4 costs and 5
  // values, level 3 can still be bought from, while level 4 has no price.
  const bool inTables =
      static_cast<std::size_t>(level) < costs.size() && static_cast<std::size_t>(level) + 1 < levelCount;
  if (!belowTop || !inTables) return std::nullopt;
  return costs[static_cast<std::size_t>(level)];
}

void SetText(const engine::Ref<engine::TextLabel>& label, std::string text) {
  if (engine::TextLabel* found = label.Get()) found->SetText(std::move(text));
}

}  // namespace

void PlayerUpgradeManager::Describe(engine::ComponentTypeBuilder<PlayerUpgradeManager>& type) {
  type.Name("PlayerUpgradeManager")
      .Field("cameraFollow", &PlayerUpgradeManager::cameraFollow)
      .Required()
      .Field("popup", &PlayerUpgradeManager::popup)
      .Required()
      .Field("speedLevelText", &PlayerUpgradeManager::speedLevelText)
      .Required()
      .Field("speedCostText", &PlayerUpgradeManager::speedCostText)
      .Required()
      .Field("speedValueText", &PlayerUpgradeManager::speedValueText)
      .Required()
      .Field("bagLevelText", &PlayerUpgradeManager::bagLevelText)
      .Required()
      .Field("bagCostText", &PlayerUpgradeManager::bagCostText)
      .Required()
      .Field("bagValueText", &PlayerUpgradeManager::bagValueText)
      .Required()
      .Field("speedUpgradeButton", &PlayerUpgradeManager::speedUpgradeButton)
      .Required()
      .Field("bagUpgradeButton", &PlayerUpgradeManager::bagUpgradeButton)
      .Required()
      .Field("LevelUpEffect", &PlayerUpgradeManager::LevelUpEffect)
      .Required()
      .Operation("OpenPopup", &PlayerUpgradeManager::OpenPopup)
      .Operation("ClosePopup", &PlayerUpgradeManager::ClosePopup)
      .Operation("UpgradeSpeed", &PlayerUpgradeManager::UpgradeSpeed)
      .Operation("UpgradeBag", &PlayerUpgradeManager::UpgradeBag);
}

void PlayerUpgradeManager::OpenPopup() {
  CameraFollow* camera = cameraFollow.Get();
  // Saved before the lift starts, so that the height held for the return is not the raised one.
  if (camera != nullptr) camera->SaveCurrentPosition();
  engine::SetActive(popup, true);
  if (camera != nullptr) camera->LockCameraY(kLiftHeight, kLiftSeconds);
  // Gold and levels may have changed since the popup was last shown, so the labels and buttons are
  // worked out afresh.
  UpdateUI();
}

void PlayerUpgradeManager::ClosePopup() {
  engine::SetActive(popup, false);
  if (CameraFollow* camera = cameraFollow.Get()) camera->RestoreCamera(kReturnSeconds);
}

void PlayerUpgradeManager::UpgradeSpeed() {
  if (GameManager* game = GameManager::Instance()) {
    Buy(*game, "speed", game->speedLevel, game->speedCosts, game->speedValues, game->playerStats.moveSpeed);
  }
}

void PlayerUpgradeManager::UpgradeBag() {
  if (GameManager* game = GameManager::Instance()) {
    Buy(*game, "bag", game->bagLevel, game->bagCosts, game->bagCapacities, game->playerStats.maxBagCapacity);
  }
}

// The level and stat arrive as references into GameManager, so writing them here changes the game
// state directly. Value is deduced from both the table and the stat, so the two must have the same
// element type.
template <class Value>
void PlayerUpgradeManager::Buy(GameManager& game, const char* upgrade, int& level, const std::vector<int>& costs,
                               const std::vector<Value>& values, Value& stat) {
  const std::optional<int> cost = NextLevelCost(game, level, costs, values.size());
  // Gold is tested again here whatever the button shows, since the button reflects the last
  // refresh. Both refusals come before any change, so a failed purchase leaves gold, level and
  // stat as they were.
  if (!cost || !game.HasEnoughGold(*cost)) return;
  game.SpendGold(*cost);
  ++level;
  // Read after the increment: buying from level 1 charges costs[1], moves to level 2 and takes
  // values[2]. NextLevelCost has already checked that this entry exists.
  stat = values[static_cast<std::size_t>(level)];
  GetEngine().GetJournal().Record({"purchase", {{"upgrade", std::string(upgrade)}, {"level", level}, {"cost", *cost}}});
  // Comes after the gold, level and stat have changed, so the popup shows the new values and the
  // next price.
  UpdateUI();
  RestartLevelUpEffect();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(kLevelUpSound);
}

void PlayerUpgradeManager::UpdateUI() {
  const GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  SetText(speedLevelText, engine::FormatText("Lv.{0}", game->speedLevel));
  SetText(bagLevelText, engine::FormatText("Lv.{0}", game->bagLevel));
  // The product in single precision: 4.2 shows as 42, not 41.
  const float shownSpeed = game->playerStats.moveSpeed * kSpeedDisplayFactor;
  SetText(speedValueText, std::to_string(static_cast<int>(shownSpeed)));
  SetText(bagValueText, std::to_string(game->playerStats.maxBagCapacity));
  ShowOffer(*game, game->speedLevel, game->speedCosts, game->speedValues.size(), speedCostText, speedUpgradeButton);
  ShowOffer(*game, game->bagLevel, game->bagCosts, game->bagCapacities.size(), bagCostText, bagUpgradeButton);
}

void PlayerUpgradeManager::ShowOffer(const GameManager& game, int level, const std::vector<int>& costs,
                                     std::size_t levelCount, const engine::Ref<engine::TextLabel>& costText,
                                     const engine::Ref<engine::Button>& button) {
  const std::optional<int> cost = NextLevelCost(game, level, costs, levelCount);
  SetText(costText, cost ? std::to_string(*cost) : "MAX");
  // With no next level the test stops before reading the empty cost, and the button is disabled
  // beside "MAX". A price that is merely too high stays visible with the button disabled.
  if (engine::Button* control = button.Get()) control->interactable = cost && game.HasEnoughGold(*cost);
}

// Hidden and shown again, so the effect starts over even while it plays.
void PlayerUpgradeManager::RestartLevelUpEffect() {
  if (engine::SceneObject* effect = LevelUpEffect.Get()) {
    effect->SetActive(false);
    effect->SetActive(true);
  }
}

}  // namespace game
