/*
 * Moves the character onto a key altar, a moneybag and a chest and checks what each one gives,
 * when it gives it, and that repeated touches give nothing more. Pickups adds the three objects to
 * a setup, Start builds the stage, and WalkTo causes the touch. SecondsUntil and RunSeconds then
 * carry the clock to the next checkpoint. Times are measured from Now() right after the touch,
 * with a few frames of tolerance because results show only at frame ends.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/TextLabel.h"
#include "zones/AltarStage.h"
#include "zones/ChestTrigger.h"
#include "zones/KeyJedanTrigger.h"
#include "zones/MoneybagTrigger.h"

namespace game::testing {
namespace {

constexpr float kKeyAltar = 20.0f;
constexpr float kMoneybag = 30.0f;
constexpr float kChest = 40.0f;
// Compared with whole log lines, so the level prefix, the emoji and the text must all match
// exactly.
const char* const kFoundGoldLine = "info: 🍀 골드 획득!";

// The key altar (the key is held item 3), a moneybag and a chest worth 30.
AltarStageSetup Pickups(AltarStageSetup setup = {}) {
  // Appends, so objects the caller already put in the setup stay. "#keyEffect" and "#key" name the
  // ids of the two children listed in the altar's last argument.
  setup.objects +=
      TriggerAt("KeyAltar", kKeyAltar,
                R"({"type": "KeyJedanTrigger", "weaponNum": 3, "Effect": "#keyEffect", "Key": "#key"})",
                R"({"name": "Effect", "id": "keyEffect"}, {"name": "Key", "id": "key"})") +
      TriggerAt("Moneybag", kMoneybag, R"({"type": "MoneybagTrigger"})") +
      TriggerAt("Chest", kChest, R"({"type": "Animator", "controller": "chest"}, {"type": "ChestTrigger"})");
  return setup;
}

class KeyAltarAndPickupsTest : public AltarStageTest {
 protected:
  KeyJedanTrigger& KeyAltar() { return Get<KeyJedanTrigger>("KeyAltar"); }
  // Looks the path up anew on each call, so a test can poll it while the object disappears without
  // holding a reference to it.
  bool Gone(std::string_view path) { return engine_.GetScene().FindByPath(path) == nullptr; }
  int FoundGoldLines() { return static_cast<int>(std::count(LogLines().begin(), LogLines().end(), kFoundGoldLine)); }
  std::string GainText() { return Get<engine::TextLabel>("Canvas/Gain").text; }
};

TEST_F(KeyAltarAndPickupsTest, TheKeyAltarHidesTheKeyAtOnceRunsTheSilentCutSceneAndGivesTheKeyAtItsEnd) {
  Start(Pickups());
  // A value other than the key's 3, so the later check proves that holding up the key leaves the
  // weapon level alone.
  Game().weaponLevel = 1;
  // Has to be read before the walk, because the camera starts to swing in the frame of the touch.
  const engine::Vector3 cameraAt = CameraTransform().Position();
  WalkTo(kKeyAltar);
  const double touched = Now();
  EXPECT_FALSE(Shown("KeyAltar/Key"));
  EXPECT_TRUE(Shown("Player/W3")) << "the character holds up the key";
  EXPECT_TRUE(Follow().isPaused);
  EXPECT_LT(MainCamera().fieldOfView, 65.0f) << "the swing starts in the frame of the touch";

  // WalkTo's own frame already moved the swing, so one frame is added to the measured time to get
  // the full 0.3 s.
  const double framed = SecondsUntil([this] { return MainCamera().fieldOfView == 40.0f; });
  EXPECT_NEAR(framed + kFrameTime, 0.3, kFrameTime + 1e-6);
  EXPECT_FALSE(Game().getKey);
  SecondsUntil([this] { return Game().getKey; });
  EXPECT_NEAR(Now() - touched, 1.4, 2 * kFrameTime);
  EXPECT_TRUE(KeyAltar().getKey);
  EXPECT_FALSE(Shown("KeyAltar/Effect"));
  EXPECT_EQ(CameraTransform().Position(), cameraAt);
  EXPECT_EQ(MainCamera().fieldOfView, 65.0f);
  EXPECT_FALSE(Follow().isPaused);
  EXPECT_FALSE(Movement().IsPlayingFoundMoneybag());
  EXPECT_EQ(Game().weaponLevel, 1);
  EXPECT_EQ(SoundsOf("swing"), 0);

  // Taken: a later touch does nothing.
  WalkAway();
  WalkTo(kKeyAltar);
  RunFrames(1);
  EXPECT_FALSE(KeyAltar().IsPlayingCutScene());
  EXPECT_FALSE(Follow().isPaused);
}

TEST_F(KeyAltarAndPickupsTest, TheKeyAltarPlaysOneCutSceneAtATimeEvenForACharacterThatMayWalk) {
  // Without an animator the character is not held still.
  Start(Pickups({.objects = "", .rig = true, .animator = false}));
  const engine::Vector3 cameraAt = CameraTransform().Position();
  WalkTo(kKeyAltar);
  // Four frames are well short of the 1.4 s scene, so the second touch falls inside the first one.
  RunFrames(4);
  WalkAway();
  WalkTo(kKeyAltar);
  RunSeconds(2);
  EXPECT_TRUE(Game().getKey);
  EXPECT_EQ(CameraTransform().Position(), cameraAt);
  EXPECT_EQ(MainCamera().fieldOfView, 65.0f);
  EXPECT_FALSE(Follow().isPaused);
}

TEST_F(KeyAltarAndPickupsTest, AKeyAltarHiddenDuringItsCutSceneStillGivesTheKeyAndLetsTheViewGo) {
  Start(Pickups());
  const engine::Vector3 cameraAt = CameraTransform().Position();
  WalkTo(kKeyAltar);
  RunSeconds(0.15);
  Find("KeyAltar").SetActive(false);
  // No frame runs after SetActive(false), so the key and the view must be settled within that
  // call.
  EXPECT_TRUE(Game().getKey);
  EXPECT_EQ(CameraTransform().Position(), cameraAt);
  EXPECT_EQ(MainCamera().fieldOfView, 65.0f);
  EXPECT_FALSE(Follow().isPaused);
  EXPECT_FALSE(Movement().IsPlayingFoundMoneybag());
}

TEST_F(KeyAltarAndPickupsTest, ACharacterWithoutAMovementStillGetsTheCutSceneAndTheKey) {
  Start(Pickups({.objects = "", .rig = true, .animator = false, .movement = false}));
  WalkTo(kKeyAltar);
  // 0.4 s is past the 0.3 s swing, so the view is fully framed; 1.5 s more passes the scene's end
  // at 1.4 s.
  RunSeconds(0.4);
  EXPECT_EQ(MainCamera().fieldOfView, 40.0f);
  RunSeconds(1.5);
  EXPECT_TRUE(Game().getKey);
  EXPECT_EQ(MainCamera().fieldOfView, 65.0f);
  EXPECT_FALSE(Follow().isPaused);
}

TEST_F(KeyAltarAndPickupsTest, AMoneybagRisesStraightHangsAndPaysThirtyOnceHoweverOftenItIsTouched) {
  Start(Pickups());
  // Read only while the bag still exists; once it is gone, the checks use the gold, label and log.
  engine::Transform& bag = Find("Moneybag").GetTransform();
  WalkTo(kMoneybag);
  const double touched = Now();
  EXPECT_EQ(bag.Position().y, 0.0f) << "it starts moving a frame after the touch";
  // Touched again on its way up.
  RunFrames(1);
  WalkAway();
  WalkTo(kMoneybag);
  // Takes off the three frames spent since the touch, so this ends at 0.3 s: half of the 0.6 s
  // rise, at height 2.5 of 5.
  RunSeconds(0.3 - 3 * kFrameTime);
  EXPECT_NEAR(bag.Position().y, 2.5f, 1e-4);
  RunSeconds(0.3);
  EXPECT_NEAR(bag.Position().y, 5.0f, 1e-4);
  EXPECT_EQ(Game().Gold(), 0);
  SecondsUntil([this] { return Gone("Moneybag"); });
  EXPECT_NEAR(Now() - touched, 1.1, 2 * kFrameTime);
  EXPECT_EQ(Game().Gold(), 30);
  EXPECT_EQ(GainText(), "+30 Gold!");
  EXPECT_EQ(FoundGoldLines(), 1);
  RunSeconds(1);
  EXPECT_EQ(Game().Gold(), 30);
  EXPECT_EQ(FoundGoldLines(), 1);
}

TEST_F(KeyAltarAndPickupsTest, TheChestOpensSoundsPaysClosesAndGoesOnItsTimeline) {
  Start(Pickups());
  engine::Animator& animator = Get<engine::Animator>("Chest");
  EXPECT_EQ(animator.GetInteger("AppearMode"), 0) << "set at set-up";
  WalkTo(kChest);
  const double touched = Now();
  RunFrames(1);
  EXPECT_TRUE(animator.IsInState("Opened"));
  WalkAway();
  WalkTo(kChest);  // a second touch changes nothing

  // The waits are chained and each ends on a frame boundary, so the tolerance grows from 2 to 5
  // frames along the timeline.
  SecondsUntil([this] { return SoundsOf("chest") > 0; });
  EXPECT_NEAR(Now() - touched, 0.1, 2 * kFrameTime);
  SecondsUntil([this] { return Game().Gold() > 0; });
  EXPECT_NEAR(Now() - touched, 0.5, 3 * kFrameTime);
  EXPECT_EQ(Game().Gold(), 30);
  EXPECT_EQ(GainText(), "+30 Gold!");
  SecondsUntil([&] { return animator.IsInState("Closed"); });
  EXPECT_NEAR(Now() - touched, 2.0, 4 * kFrameTime);
  SecondsUntil([this] { return Gone("Chest"); });
  EXPECT_NEAR(Now() - touched, 2.6, 5 * kFrameTime);
  EXPECT_EQ(Game().Gold(), 30);
  EXPECT_EQ(SoundsOf("chest"), 1);
}

TEST_F(KeyAltarAndPickupsTest, OnlyTheCharacterSetsThemOff) {
  Start(Pickups());
  for (const float at : {kKeyAltar, kMoneybag, kChest}) Walk("Stranger", at);
  Walk("Stranger", -40);
  // Longer than the slowest timeline, the chest's 2.6 s, so anything the stranger had set off
  // would show by now.
  RunSeconds(3);
  EXPECT_EQ(Game().Gold(), 0);
  EXPECT_FALSE(Game().getKey);
  EXPECT_FALSE(KeyAltar().IsPlayingCutScene());
  // Asserted, because the Get calls below need both objects to be there.
  ASSERT_FALSE(Gone("Moneybag"));
  ASSERT_FALSE(Gone("Chest"));
  EXPECT_FALSE(Get<MoneybagTrigger>("Moneybag").IsTriggered());
  EXPECT_FALSE(Get<ChestTrigger>("Chest").IsOpened());
}

}  // namespace
}  // namespace game::testing
