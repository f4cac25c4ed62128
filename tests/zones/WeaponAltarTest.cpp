/*
 * Drives a weapon altar through whole visits: ore leaves the player's bag on entry, is counted off
 * as gems, and the full price starts a camera cut-scene that ends with the weapon granted. Each
 * test starts a stage from the JSON built here, fills the bag, walks the player in and then steps
 * the engine, reading the sign, the camera and the game state between frames. Timing is checked
 * against the engine's clock, so how many frames run before a check is part of what it proves. Ore
 * has to be collected before the walk, since entering is what takes it.
 */
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "presentation/LeafVisualEffect.h"
#include "zones/AltarStage.h"
#include "zones/WeaponJedanTrigger.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

constexpr float kAltar = 10.0f;
// Camera position relative to the player while the weapon is held up; the view then looks straight
// at the player.
const engine::Vector3 kFramingOffset{0, 12, -5};

// The altar at x = 10 granting weapon 2; `fields` adds to its component.
AltarStageSetup WeaponAltar(const std::string& fields = "", AltarStageSetup setup = {}) {
  // `fields` is pasted just before the component's closing brace, so it must start with a comma,
  // as in `, "requiredGems": 1`. Without that field the price is 5. The "#..." references resolve
  // to the ids of the child objects below.
  setup.objects += TriggerAt("Altar", kAltar,
                             R"({"type": "WeaponJedanTrigger", "weaponNum": 2,
      "Effect": "#effect", "Weapon": "#weapon", "JedanUI": "#sign", "gemCountText": "#count",
      "gemEffectPrefab": "#gem", "gemTargetPoint": "#landing")" +
                                 fields + "}",
                             R"({"name": "Effect", "id": "effect"}, {"name": "Weapon", "id": "weapon"},
      {"name": "Landing", "id": "landing", "position": [0, 0, 1]},
      {"name": "Sign", "id": "sign", "children": [{"name": "Count", "id": "count", "components": [{"type": "TextLabel"}]}]})");
  return setup;
}

// A counter text and the moment it showed.
using CounterText = std::pair<std::string, double>;

class WeaponAltarTest : public AltarStageTest {
 protected:
  WeaponJedanTrigger& Altar() { return Get<WeaponJedanTrigger>("Altar"); }
  std::string CountText() { return Get<engine::TextLabel>("Altar/Sign/Count").text; }
  int Ore() { return Game().GetOreCount(); }
  // Copies of the gem template, flying or hidden after landing.
  int GemCopies() {
    int copies = 0;
    // Looks at root objects alone, not at their children.
    for (engine::SceneObject* root : engine_.GetScene().Roots()) {
      copies += root->GetComponent<LeafVisualEffect>() != nullptr ? 1 : 0;
    }
    return copies;
  }
  // Every counter text from now on, until `done` holds.
  template <class Done>
  std::vector<CounterText> CounterUntil(const Done& done, double limit = 3) {
    // The first entry is the text already showing, stamped with the time of the call rather than
    // of its appearance. Later entries are sampled once a frame. Running into `limit` isn't
    // reported, so callers check the texts they get back.
    std::vector<CounterText> shown{{CountText(), Now()}};
    const double start = Now();
    while (!done() && Now() - start < limit) {
      RunFrames(1);
      if (CountText() != shown.back().first) shown.push_back({CountText(), Now()});
    }
    return shown;
  }
  static std::vector<std::string> Texts(const std::vector<CounterText>& shown) {
    std::vector<std::string> texts;
    for (const CounterText& entry : shown) texts.push_back(entry.first);
    return texts;
  }
  static void ExpectGemsApart(const std::vector<CounterText>& shown) {
    for (std::size_t i = 1; i < shown.size(); ++i) {
      // Times are read on frame boundaries, so a gap may be off by up to one frame.
      EXPECT_NEAR(shown[i].second - shown[i - 1].second, 0.2, kFrameTime + 1e-6) << "gem " << i;
    }
  }
  // The end state however the altar got there: weapon granted, follow camera running, character
  // out of its pose. The 2 is the `weaponNum` in WeaponAltar.
  void ExpectSpent() {
    EXPECT_TRUE(Altar().getWeapon);
    EXPECT_FALSE(Shown("Altar/Effect"));
    EXPECT_EQ(Game().weaponLevel, 2);
    EXPECT_FALSE(Follow().isPaused);
    EXPECT_FALSE(Movement().IsPlayingFoundMoneybag());
  }
};

TEST_F(WeaponAltarTest, GemsAreCountedOneByOneAcrossVisitsAndOnlyWhatIsMissingIsTaken) {
  Start(WeaponAltar());
  EXPECT_EQ(CountText(), "x5");
  CollectOre(3);
  WalkTo(kAltar);
  EXPECT_EQ(Ore(), 0) << "the ore leaves the bag at once";
  const std::vector<LeafVisualEffect*> flying = Live<LeafVisualEffect>();
  ASSERT_EQ(flying.size(), 1u);
  // From above the player to above the landing point.
  EXPECT_EQ(flying[0]->targetPosition, (engine::Vector3{kAltar, 1, 1}));
  // The condition never holds, so the full second is watched: x4 on entry, x3 and x2 at 0.2 s
  // steps, and a fourth count would show up.
  std::vector<CounterText> first = CounterUntil([] { return false; }, 1.0);
  EXPECT_THAT(Texts(first), ElementsAre("x4", "x3", "x2"));
  ExpectGemsApart(first);
  EXPECT_FALSE(Altar().IsPlayingCutScene());
  EXPECT_EQ(Altar().CurrentGems(), 3);
  EXPECT_EQ(GemCopies(), 3);

  WalkAway();
  CollectOre(10);
  WalkTo(kAltar);
  // Two gems are still missing, so 10 - 2 = 8 stay in the bag.
  EXPECT_EQ(Ore(), 8);
  std::vector<CounterText> second = CounterUntil([this] { return Altar().IsPlayingCutScene(); });
  ASSERT_THAT(Texts(second), ElementsAre("x1", "x0"));
  ExpectGemsApart(second);
  EXPECT_NEAR(Now() - second.back().second, 0.2, kFrameTime + 1e-6) << "the cut-scene after the last gem's wait";
  EXPECT_FALSE(Shown("Altar/Sign"));
  EXPECT_FALSE(Shown("Altar/Weapon"));
  EXPECT_TRUE(Shown("Player/W2")) << "the character holds up weapon 2";
  EXPECT_TRUE(Movement().IsPlayingFoundMoneybag());
  EXPECT_EQ(SoundsOf("swing"), 1);
  EXPECT_EQ(Ore(), 8);
  // Three from the first visit and two from the second; landed copies stay in the scene.
  EXPECT_EQ(GemCopies(), 5);
}

TEST_F(WeaponAltarTest, EnteringAgainWhileGemsAreCountedTakesNothingTwiceNorBeyondTheCost) {
  struct Case {
    int firstOre;
    int addedBeforeReentry;
    int leftInBag;
  };
  // What is left is all the ore minus the price: 3 + 10 - 5 = 8, 5 + 4 - 5 = 4, 7 + 0 - 5 = 2.
  const Case cases[] = {{3, 10, 8}, {5, 4, 4}, {7, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstOre) + " then " + std::to_string(c.addedBeforeReentry));
    Start(WeaponAltar());
    // Taken as a baseline so that each round counts just its own swings.
    const int swings = SoundsOf("swing");
    CollectOre(c.firstOre);
    WalkTo(kAltar);
    RunFrames(2);
    WalkAway();
    CollectOre(c.addedBeforeReentry);
    WalkTo(kAltar);
    EXPECT_EQ(Ore(), c.leftInBag);
    // Ore taken but not yet counted is already part of the payment, so the second entry may take
    // only what both numbers leave open.
    EXPECT_EQ(Altar().CurrentGems() + Altar().UncountedGems(), 5);
    RunSeconds(3);
    EXPECT_EQ(Ore(), c.leftInBag);
    EXPECT_EQ(Altar().CurrentGems(), 5);
    EXPECT_EQ(Altar().UncountedGems(), 0);
    EXPECT_EQ(SoundsOf("swing") - swings, 1) << "one cut-scene";
    ExpectSpent();
  }
}

TEST_F(WeaponAltarTest, AnAltarHiddenMidCountGivesTheUncountedOreBackAndCountsOnWhenShown) {
  Start(WeaponAltar());
  CollectOre(5);
  WalkTo(kAltar);
  // Gems count at 0 and 0.2 s, so two of five are in and three are pending.
  RunSeconds(0.25);
  ASSERT_EQ(CountText(), "x3");
  Find("Altar").SetActive(false);
  // No frame has run since the altar was hidden: the refund happens within SetActive.
  EXPECT_EQ(Ore(), 3);
  EXPECT_EQ(Altar().UncountedGems(), 0);
  RunSeconds(1);
  EXPECT_EQ(Altar().CurrentGems(), 2);
  EXPECT_FALSE(Altar().getWeapon);

  Find("Altar").SetActive(true);
  // Stepping out first makes the next walk a fresh entry, which is what takes ore.
  WalkAway();
  WalkTo(kAltar);
  EXPECT_EQ(Ore(), 0);
  RunSeconds(3);
  EXPECT_EQ(CountText(), "x0");
  ExpectSpent();
}

TEST_F(WeaponAltarTest, AnAltarHiddenDuringItsCutSceneStillGivesTheWeaponAndLetsTheViewGo) {
  Start(WeaponAltar(R"(, "requiredGems": 1)"));
  const engine::Vector3 cameraAt = CameraTransform().Position();
  CollectOre(1);
  WalkTo(kAltar);
  // 0.2 s wait after the gem plus 0.3 s swing ends at 0.5 s, so 0.7 s falls in the hold.
  RunSeconds(0.7);  // holding at the framing pose
  ASSERT_TRUE(Altar().IsPlayingCutScene());
  ASSERT_EQ(MainCamera().fieldOfView, 40.0f);
  Find("Altar").SetActive(false);
  EXPECT_EQ(CameraTransform().Position(), cameraAt);
  EXPECT_EQ(MainCamera().fieldOfView, 65.0f);
  ExpectSpent();
}

// Paid in full, but hidden in the last gem's wait: the cut-scene never comes,
// the weapon does.
TEST_F(WeaponAltarTest, AnAltarHiddenOncePaidButBeforeItsCutSceneStillGivesTheWeapon) {
  Start(WeaponAltar(R"(, "requiredGems": 1)"));
  const engine::Vector3 cameraAt = CameraTransform().Position();
  CollectOre(1);
  WalkTo(kAltar);
  // Half of the 0.2 s wait that follows the last gem.
  RunSeconds(0.1);
  ASSERT_EQ(CountText(), "x0");
  ASSERT_FALSE(Altar().IsPlayingCutScene());
  Find("Altar").SetActive(false);
  ExpectSpent();
  EXPECT_EQ(Ore(), 0) << "every gem was counted; nothing goes back";
  // Long enough for a cut-scene still pending to start and be noticed.
  RunSeconds(2);
  EXPECT_EQ(CameraTransform().Position(), cameraAt);
  EXPECT_EQ(MainCamera().fieldOfView, 65.0f);
  EXPECT_EQ(SoundsOf("swing"), 0);
}

TEST_F(WeaponAltarTest, TheCutSceneSwingsInStraightHoldsAndComesBackExactlyToThePose) {
  constexpr float kStep = 0.05f;
  Start(WeaponAltar(R"(, "requiredGems": 1)"));
  const engine::Vector3 cameraAt = CameraTransform().Position();
  const engine::Quaternion cameraTurn = CameraTransform().Rotation();
  CollectOre(1);
  WalkTo(kAltar, kStep);
  // With a price of one, the gem counted on entry is also the last.
  const double lastGem = Now();
  while (!Altar().IsPlayingCutScene() && Now() - lastGem < 1) engine_.RunFrame(kStep);
  ASSERT_TRUE(Altar().IsPlayingCutScene());
  EXPECT_TRUE(Follow().isPaused);
  const engine::Vector3 framing = PlayerPosition() + kFramingOffset;

  // The first step is taken in the frame the swing starts: t = 0.15 s after two more.
  engine_.RunFrame(kStep);
  engine_.RunFrame(kStep);
  // Half of the 0.3 s swing: 65 + (40 - 65) * 0.5 = 52.5.
  EXPECT_NEAR(MainCamera().fieldOfView, 52.5f, 1e-4);
  const engine::Vector3 halfway = cameraAt + (framing - cameraAt) * 0.5f;
  EXPECT_NEAR((CameraTransform().Position() - halfway).Length(), 0.0f, 1e-4);

  // Three more steps bring t to 0.30 s, the end of the swing.
  for (int frame = 0; frame < 3; ++frame) engine_.RunFrame(kStep);
  EXPECT_NEAR(MainCamera().fieldOfView, 40.0f, 1e-4);
  EXPECT_NEAR((CameraTransform().Position() - framing).Length(), 0.0f, 1e-4);
  const engine::Vector3 look = (PlayerPosition() - framing).Normalized();
  EXPECT_NEAR((CameraTransform().Forward() - look).Length(), 0.0f, 1e-4);

  SecondsUntil([this] { return Altar().getWeapon; });
  EXPECT_NEAR(Now() - lastGem, 1.6, 0.1);
  // Compared exactly, unlike the poses on the way: the saved pose must come back without rounding
  // drift.
  EXPECT_EQ(CameraTransform().Position(), cameraAt);
  EXPECT_EQ(CameraTransform().Rotation(), cameraTurn);
  EXPECT_EQ(CameraTransform().LocalPosition(), engine::Vector3::Zero());
  EXPECT_EQ(MainCamera().fieldOfView, 65.0f);
  ExpectSpent();
}

TEST_F(WeaponAltarTest, AHalfSecondFrameCompletesEachSwingInOneStep) {
  Start(WeaponAltar(R"(, "requiredGems": 1)"));
  CollectOre(1);
  WalkTo(kAltar);
  std::vector<float> fieldOfView;
  std::vector<bool> paused;
  for (int frame = 0; frame < 5; ++frame) {
    // One such frame outlasts both the 0.2 s wait and the 0.3 s swing, so the view must stop at 40
    // and not overshoot.
    engine_.RunFrame(0.5f);
    fieldOfView.push_back(MainCamera().fieldOfView);
    paused.push_back(Follow().isPaused);
  }
  // In, the frame after landing, the hold, back, and released a frame later.
  EXPECT_THAT(fieldOfView, ElementsAre(40.0f, 40.0f, 40.0f, 65.0f, 65.0f));
  // The follow camera stays paused one frame longer than the view needs to return.
  EXPECT_THAT(paused, ElementsAre(true, true, true, true, false));
  ExpectSpent();
}

TEST_F(WeaponAltarTest, TheWeaponLevelIsSetToTheAltarsNumberAndASpentAltarTakesNoMore) {
  // Starting from 3 shows the level is assigned, even downwards, rather than raised or added to.
  for (const int before : {0, 3}) {
    SCOPED_TRACE("weapon level " + std::to_string(before));
    Start(WeaponAltar());
    const int swings = SoundsOf("swing");
    Game().weaponLevel = before;
    CollectOre(5);
    WalkTo(kAltar);
    RunSeconds(2.5);
    ExpectSpent();

    CollectOre(4);
    WalkAway();
    WalkTo(kAltar);
    RunSeconds(2.5);
    EXPECT_EQ(Ore(), 4);
    EXPECT_EQ(SoundsOf("swing") - swings, 1);
    EXPECT_EQ(CountText(), "x0");
  }
}

TEST_F(WeaponAltarTest, WithoutAFollowCameraOrACharacterAnimationTheCutSceneStillRuns) {
  Start(WeaponAltar(R"(, "requiredGems": 1)", {.objects = "", .rig = false, .animator = false}));
  CollectOre(1);
  WalkTo(kAltar);
  RunSeconds(0.6);
  EXPECT_EQ(MainCamera().fieldOfView, 40.0f);
  RunSeconds(2);
  EXPECT_EQ(MainCamera().fieldOfView, 65.0f);
  // Spelled out instead of calling ExpectSpent, which also asks for the follow camera and the
  // character's animation.
  EXPECT_TRUE(Altar().getWeapon);
  EXPECT_EQ(Game().weaponLevel, 2);
}

TEST_F(WeaponAltarTest, OnlyThePlayerDonatesAndAnEmptyBagStartsNothing) {
  Start(WeaponAltar());
  CollectOre(5);
  Walk("Stranger", kAltar);
  RunSeconds(0.5);
  EXPECT_EQ(Ore(), 5);
  Walk("Stranger", -40);

  // Empties the bag away from the altar, so the player's entry brings nothing.
  Game().DonateOre(5);
  WalkTo(kAltar);
  RunSeconds(0.5);
  EXPECT_EQ(Altar().CurrentGems(), 0);
  EXPECT_EQ(CountText(), "x5");
  // Still inside: ore that arrives now waits for the next entry.
  CollectOre(5);
  RunSeconds(0.5);
  EXPECT_EQ(Ore(), 5);
}

}  // namespace
}  // namespace game::testing
