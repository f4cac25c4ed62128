/*
 * Loads a tiny stage with a GameManager in it and checks the rules it keeps for gold, carried
 * pieces, grass rewards and the stage's end. Each test loads the stage text, as it stands or
 * edited, and runs one frame before it touches the manager. Calls then go straight to the
 * component, while frames are run only where something has to catch up, such as the gold label
 * counting towards its new amount. What a player would see is read back from the scene, through
 * the label's text and the popups' active flags.
 */
#include <gmock/gmock.h>

#include <climits>

#include "game/GameManager.h"
#include "game/GameStage.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// The label starts as "?", so a number in it can only have been written during the run. Both
// popups start inactive, so that a test can see them open. Two tests edit this text by searching
// it, so a change to its wording or brackets must keep those searches working.
const std::string kGameState = GameStage(R"([
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Gold", "id": "gold", "components": [{"type": "ElementRect"}, {"type": "TextLabel", "text": "?"}]},
    {"name": "Result", "id": "result", "active": false, "components": [{"type": "ElementRect"}]},
    {"name": "Settings", "id": "settings", "active": false, "components": [{"type": "ElementRect"}]}
  ]},
  {"name": "Game", "components": [{"type": "GameManager", "GoldText": "#gold", "resultPopup": "#result",
                                    "SettingPopup": "#settings"}]}
])");

class GameManagerTest : public GameStageTest {
 protected:
  // Looked up by path at each call, so a test that reloads the stage gets the new scene's manager
  // and not a reference into the old one.
  GameManager& Game() { return Get<GameManager>("Game"); }
  std::string GoldLabel() { return Get<engine::TextLabel>("Canvas/Gold").text; }
};

TEST_F(GameManagerTest, AFreshStageStartsEmptyAtTheFirstLevels) {
  Load(kGameState);
  RunFrames(1);
  GameManager& game = Game();
  EXPECT_EQ(GameManager::Instance(), &game);
  EXPECT_EQ(game.Gold(), 0);
  EXPECT_EQ(GoldLabel(), "0");
  EXPECT_FLOAT_EQ(game.playerStats.moveSpeed, 3.0f);
  EXPECT_EQ(game.playerStats.maxBagCapacity, 40);
  EXPECT_EQ(game.weaponLevel, 0);
  EXPECT_THAT(game.weaponDamage, ElementsAre(1, 2, 4, 8));
  EXPECT_EQ(game.speedCosts.size(), 14u);
  EXPECT_EQ(game.bagCosts[13], 0);
  const auto& display = engine_.GetDisplay().Settings();
  EXPECT_EQ(display.targetFrameRate, 30);
  EXPECT_EQ(display.vSyncCount, 0);
  EXPECT_TRUE(display.screenNeverSleeps);
  EXPECT_TRUE(display.runInBackground);
}

TEST_F(GameManagerTest, TextModeStartsRich) {
  std::string rich = kGameState;
  // 22 is the length of the text searched for, comma included. The two must change together, or
  // the replacement eats into the next member or leaves a piece of the old one behind.
  rich.replace(rich.find(R"("type": "GameManager",)"), 22, R"("type": "GameManager", "TextMode": true,)");
  Load(rich);
  RunFrames(1);
  GameManager& game = Game();
  EXPECT_EQ(game.Gold(), 10000000);
  EXPECT_EQ(GoldLabel(), "10000000");
  EXPECT_EQ(game.speedLevel, 10);
  EXPECT_EQ(game.bagLevel, 10);
  EXPECT_FLOAT_EQ(game.playerStats.moveSpeed, 5.4f);
  EXPECT_EQ(game.playerStats.maxBagCapacity, 1050);
  EXPECT_EQ(game.weaponLevel, 2);
  EXPECT_EQ(game.GetTotalPieceCount(), 0);
}

TEST_F(GameManagerTest, OreNeitherFillsNorFreesTheBag) {
  Load(kGameState);
  RunFrames(1);
  GameManager& game = Game();
  for (int i = 0; i < 30; ++i) game.CollectPiece(PieceType::Block);
  for (int i = 0; i < 10; ++i) game.CollectPiece(PieceType::Wood);
  for (int i = 0; i < 25; ++i) game.CollectPiece(PieceType::Ore);
  // A type value of 3 has to be ignored: the total stays at 30 + 10 = 40 and the type's own count
  // at 0.
  game.CollectPiece(static_cast<PieceType>(3));
  EXPECT_TRUE(game.IsBagFull());
  EXPECT_EQ(game.GetTotalPieceCount(), 40);
  EXPECT_EQ(game.GetAvailableSpace(), 0);
  EXPECT_EQ(game.GetOreCount(), 25);
  EXPECT_EQ(game.GetPieceCount(static_cast<PieceType>(3)), 0);
  // The buff lifts only the "full" answer. The space left is still reported as 0, so the two calls
  // can't stand in for each other.
  game.isBuffActive = true;
  EXPECT_FALSE(game.IsBagFull());
  EXPECT_EQ(game.GetAvailableSpace(), 0);
}

TEST_F(GameManagerTest, TakingPiecesNeverGoesBelowZeroNorGivesAny) {
  Load(kGameState);
  RunFrames(1);
  GameManager& game = Game();
  for (int i = 0; i < 4; ++i) game.CollectPiece(PieceType::Wood);
  for (int i = 0; i < 3; ++i) game.CollectPiece(PieceType::Ore);
  for (int i = 0; i < 4; ++i) game.CollectPiece(PieceType::Block);
  // Consuming is all or nothing: asking for 5 of 4 takes none. Donating, further down, hands over
  // what there is, so the same request gives 4.
  EXPECT_FALSE(game.ConsumePiece(PieceType::Wood, 5));
  EXPECT_EQ(game.GetPieceCount(PieceType::Wood), 4);
  // Three ore are held, yet the general calls refuse ore; it leaves through DonateOre alone here.
  EXPECT_FALSE(game.ConsumePiece(PieceType::Ore, 1));
  EXPECT_FALSE(game.ConsumePiece(PieceType::Wood, -5));
  EXPECT_EQ(game.DonatePiece(PieceType::Wood, -5), 0);
  EXPECT_EQ(game.DonateOre(-5), 0);
  EXPECT_EQ(game.GetPieceCount(PieceType::Wood), 4);
  EXPECT_EQ(game.DonatePiece(PieceType::Wood, 5), 4);
  EXPECT_EQ(game.GetPieceCount(PieceType::Wood), 0);
  EXPECT_EQ(game.DonatePiece(PieceType::Ore, 5), 0);
  EXPECT_EQ(game.DonateOre(10), 3);
  EXPECT_EQ(game.GetOreCount(), 0);
  game.DecreasePieceCount(PieceType::Block, 10);
  EXPECT_EQ(game.GetPieceCount(PieceType::Block), 0);
  game.DecreasePieceCount(PieceType::Block);
  EXPECT_EQ(game.GetPieceCount(PieceType::Block), 0);
}

TEST_F(GameManagerTest, TheGoldLabelCountsFromTheGoldBeforeEachChange) {
  Load(kGameState);
  RunFrames(1);
  GameManager& game = Game();
  game.AddGold(299);
  RunSeconds(1);
  // One gold short, so the whole purchase is refused and nothing is taken.
  game.SpendGold(300);
  EXPECT_EQ(game.Gold(), 299);
  game.AddGold(1);
  RunSeconds(1);
  EXPECT_EQ(GoldLabel(), "300");
  game.SpendGold(300);
  EXPECT_EQ(game.Gold(), 0);
  // The count down from 300 is still under way after 0.3 s and done by 0.7 s. The test pins only
  // those bounds, not the curve between them.
  RunSeconds(0.3);
  const int midway = std::stoi(GoldLabel());
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 300);
  RunSeconds(0.4);
  EXPECT_EQ(GoldLabel(), "0");

  game.AddGold(10);
  RunSeconds(0.1);
  EXPECT_LT(std::stoi(GoldLabel()), 10);
  // The second gain comes while the label still shows less than 10. Its count starts from 10, the
  // gold held before it, so one frame later the label has already jumped to at least 10.
  game.AddGold(10);
  RunFrames(1);
  EXPECT_GE(std::stoi(GoldLabel()), 10);
  RunSeconds(0.7);
  EXPECT_EQ(GoldLabel(), "20");

  // A reset in the middle of a count shows the reset's gold.
  game.AddGold(100);
  RunSeconds(0.1);
  // Gold stands at 120 here with the label still on its way up. The extra second would show a
  // count that outlived the reset.
  game.DataInit();
  RunSeconds(1);
  EXPECT_EQ(GoldLabel(), "0");
}

// Gold and counts stop at the ends of int, whatever is added or spent.
TEST_F(GameManagerTest, GoldAndCountsSaturateInsteadOfWrapping) {
  Load(kGameState);
  RunFrames(1);
  GameManager& game = Game();
  game.AddGold(INT_MAX);
  game.AddGold(30);
  EXPECT_EQ(game.Gold(), INT_MAX);
  // The first call gives INT_MAX + INT_MIN = -1; the second would fall below the range and stops
  // at INT_MIN.
  game.AddGold(INT_MIN);
  game.AddGold(INT_MIN);
  EXPECT_EQ(game.Gold(), INT_MIN);
  game.AddGold(INT_MAX);
  EXPECT_EQ(game.Gold(), -1);
  game.SpendGold(INT_MIN);  // "enough" for any negative price, which pays out
  EXPECT_EQ(game.Gold(), INT_MAX);
  RunSeconds(1);
  // A float would round this number to 2147483648, so the exact digits also show that the last
  // value isn't passed through one.
  EXPECT_EQ(GoldLabel(), "2147483647");
}

TEST_F(GameManagerTest, EverySecondTuftGivesAReward) {
  Load(kGameState);
  RunFrames(1);
  std::vector<bool> rewards;
  for (int i = 0; i < 5; ++i) rewards.push_back(Game().ShouldGiveRewardOnGrassDestroyed());
  EXPECT_THAT(rewards, ElementsAre(false, true, false, true, false));
}

TEST_F(GameManagerTest, TheStageEndsOnlyWithTheKey) {
  Load(kGameState);
  RunFrames(1);
  Game().EndGame();
  EXPECT_FALSE(Find("Canvas/Result").ActiveSelf());
  Game().getKey = true;
  Game().EndGame();
  EXPECT_TRUE(Find("Canvas/Result").ActiveSelf());
  Game().OpenSettingPopup();
  EXPECT_TRUE(Find("Canvas/Settings").ActiveSelf());
}

TEST_F(GameManagerTest, AReloadStartsAfreshAndASecondCopyStandsDown) {
  std::string twice = kGameState;
  // The last ']' of the text has to be the one that closes the object list; the second manager is
  // put in just before it.
  twice.replace(twice.rfind(']'), 1, R"(, {"name": "Second", "components": [{"type": "GameManager"}]}])");
  Load(twice);
  RunFrames(1);
  // The copy's whole object is gone after one frame, not just its component.
  EXPECT_EQ(engine_.GetScene().FindByPath("Second"), nullptr);
  Game().AddGold(50);
  Game().CollectPiece(PieceType::Block);
  Game().getKey = true;
  ASSERT_TRUE(engine_.GetStages().Reload());
  RunFrames(1);
  // The reloaded text holds both managers again, so the instance has to be the new scene's first
  // one, neither the old manager nor the copy.
  EXPECT_EQ(GameManager::Instance(), &Game());
  EXPECT_EQ(Game().Gold(), 0);
  EXPECT_EQ(Game().GetTotalPieceCount(), 0);
  EXPECT_FALSE(Game().getKey);
}

}  // namespace
}  // namespace game::testing
