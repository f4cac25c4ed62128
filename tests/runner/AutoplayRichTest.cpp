#include <gtest/gtest.h>

#include <climits>

#include "content/StageTestSupport.h"
#include "game/GameManager.h"
#include "runner/HeadlessRun.h"

namespace runner {
namespace {

// What the bot reads off the counters may be anything an int holds: with the
// gold near the top from the start it still visits the weapon altar, and
// the gold never wraps (the sanitizer build also checks the bot's sums).
TEST(AutoplayRichTest, TheBotPlaysOnWithTheGoldAtTheTopOfInt) {
  RunSettings settings;
  settings.seconds = 10;
  settings.autoplay = true;
  settings.stagesFolder = content::testing::SourceRoot() / "stages";
  HeadlessRun run(std::move(settings));
  ASSERT_TRUE(run.LoadStage("flow"));
  run.GetEngine().RunFrame(1.0f / 30);  // set-up resets the gold
  game::GameManager::Instance()->AddGold(INT_MAX - 10);
  const RunSummary summary = run.Run();
  ASSERT_FALSE(summary.milestones.empty());
  EXPECT_EQ(summary.milestones.front().entry.event, "weapon");
  EXPECT_GE(game::GameManager::Instance()->Gold(), INT_MAX - 10);
}

}  // namespace
}  // namespace runner
