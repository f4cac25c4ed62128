/*
 * Checks how a joystick, gravity, the buff and held-up items move a player character and what its
 * animator, weapons and body collider show meanwhile. PlayerStage builds a camera, a joystick and
 * a player from a small setup; the fixture loads it, usually waits out the getting-up clip, then
 * holds the stick and measures the way covered. Walking needs CanMove, which the clip's OnIdle
 * event or an interruption of the clip sets, so the order of loading, getting up and walking
 * matters. The last test runs the same stage through the headless runner with a scripted stick.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "content/StageTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "player/PlayerMovement.h"
#include "runner/HeadlessRun.h"

namespace game::testing {
namespace {

using ::testing::HasSubstr;

// Getting up ends after 0.5 s; "Attack" lasts long enough to walk through.
constexpr const char* kPlayerController = R"("controllers": {"player": {
    "parameters": [{"name": "Move", "type": "bool"}],
    "states": [
      {"name": "GettingUp", "length": 0.5, "events": [{"time": 1, "operation": "OnIdle"}]},
      {"name": "BreathingIdle", "looping": true},
      {"name": "Run", "length": 0.8, "looping": true},
      {"name": "Attack", "length": 10},
      {"name": "GetBox", "length": 2},
      {"name": "BuffRun", "length": 1, "looping": true}
    ],
    "transitions": [
      {"from": "GettingUp", "to": "BreathingIdle", "hasExitTime": true, "exitTime": 1},
      {"from": "BreathingIdle", "to": "Run", "conditions": [{"parameter": "Move", "mode": "IsTrue"}]},
      {"from": "Run", "to": "BreathingIdle", "conditions": [{"parameter": "Move", "mode": "IsFalse"}]}
    ],
    "defaultState": "BreathingIdle"}})";

// What varies between tests. The vectors are JSON text that goes into the stage as it stands, and
// leaving out the animator also leaves out the clip events that would call OnIdle.
struct PlayerSetup {
  std::string position = "[0, 0, 0]";
  std::string cameraRotation = "[45, 0, 0]";
  bool animator = true;
};

std::string PlayerStage(const PlayerSetup& setup = {}) {
  // The comma belongs to the text of the component, so the list stays valid JSON when there is no
  // animator.
  const std::string animator = setup.animator ? R"({"type": "Animator", "controller": "player"},)" : "";
  // The default state is BreathingIdle, so it is the movement that has to start GettingUp. Only
  // the first weapon is shown and the full mark is hidden at the start, which lets the tests see
  // each of them change.
  return GameStage(R"([
  {"name": "Camera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": )" +
                       setup.cameraRotation + R"(, "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Stick", "id": "stick", "components": [{"type": "ElementRect"}, {"type": "VirtualJoystick"}]}
  ]},
  {"name": "Game", "components": [{"type": "GameManager"}]},
  {"name": "Player", "tag": "Player", "position": )" +
                       setup.position + R"(, "components": [
      {"type": "CharacterMover"}, )" +
                       animator + R"(
      {"type": "PlayerMovement", "joystick": "#stick", "FullBag": "#full",
       "WeaponGets": ["#w0", "#w1", "#w2", "#w3"]}],
    "children": [
      {"name": "Body", "components": [{"type": "BoxCollider", "isTrigger": true}]},
      {"name": "FullMark", "id": "full", "active": false},
      {"name": "W0", "id": "w0"}, {"name": "W1", "id": "w1", "active": false},
      {"name": "W2", "id": "w2", "active": false}, {"name": "W3", "id": "w3", "active": false}
    ]}
])",
                   R"("assets": {)" + std::string(kPlayerController) + "}, ");
}

class PlayerMovementTest : public GameStageTest {
 protected:
  void LoadPlayer(const PlayerSetup& setup = {}) { Load(PlayerStage(setup)); }
  // Set up, then past the getting-up animation.
  void GetUp() { RunSeconds(0.6); }

  PlayerMovement& Movement() { return Get<PlayerMovement>("Player"); }
  GameManager& Game() { return Get<GameManager>("Game"); }
  engine::Animator& PlayerAnimator() { return Get<engine::Animator>("Player"); }
  engine::Transform& PlayerTransform() { return Find("Player").GetTransform(); }
  void Stick(float h, float v) { Get<engine::VirtualJoystick>("Canvas/Stick").SetAxes(h, v); }
  // The collider sits on a child and the stage gives it no size, so what is read here was set by
  // the movement.
  engine::Vector3 BoxSize() { return Get<engine::BoxCollider>("Player/Body").Size(); }

  // How far the character gets in one second of the stick held at (h, v).
  engine::Vector3 WalkOneSecond(float h, float v) {
    // The stick stays held after the second is over, so a later step goes on walking until the
    // test sets it again. The result includes height, so a fall would show in y.
    Stick(h, v);
    const engine::Vector3 start = PlayerTransform().Position();
    RunSeconds(1.0);
    return PlayerTransform().Position() - start;
  }
};

TEST_F(PlayerMovementTest, OnlyWalksOnceTheGettingUpAnimationHasEnded) {
  LoadPlayer();
  // Held from the first frame, so nothing but the missing CanMove keeps the character in place.
  Stick(1, 0);
  RunSeconds(0.3);
  EXPECT_FALSE(Movement().CanMove);
  EXPECT_TRUE(PlayerAnimator().IsInState("GettingUp"));
  EXPECT_FLOAT_EQ(PlayerTransform().Position().x, 0.0f);
  // 0.3 + 0.3 s passes the end of the 0.5 s clip, whose last event is OnIdle; the rest is enough
  // for a first step.
  RunSeconds(0.3);
  EXPECT_TRUE(Movement().CanMove);
  EXPECT_GT(PlayerTransform().Position().x, 0.0f);
}

// Whatever plays over getting up (an altar's found item, the buff's run,
// either ended again) still lets the character walk afterwards.
TEST_F(PlayerMovementTest, ACharacterInterruptedWhileGettingUpStillWalks) {
  // Each interruption replaces the GettingUp state, with or without being ended again.
  struct Case {
    const char* what;
    void (*interrupt)(PlayerMovement&);
  };
  const Case cases[] = {
      {"found item", [](PlayerMovement& movement) { movement.PlayFoundMoneybagAnimation(1); }},
      {"found item ended", [](PlayerMovement& movement) {
         movement.PlayFoundMoneybagAnimation(1);
         movement.EndFoundMoneybagAnimation();
       }},
      {"buff", [](PlayerMovement& movement) { movement.PlayBuffAnimation(); }},
      {"buff ended", [](PlayerMovement& movement) {
         movement.PlayBuffAnimation();
         movement.EndBuff();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadPlayer();
    RunSeconds(0.1);
    ASSERT_TRUE(PlayerAnimator().IsInState("GettingUp"));
    c.interrupt(Movement());
    // Checked before another frame runs. The clip has been left and its OnIdle event will not
    // come, so the interruption must allow walking itself, or the character would stand for good.
    EXPECT_TRUE(Movement().CanMove);
    // An item still held up freezes the character, so it is put away before the walk is measured.
    if (Movement().IsPlayingFoundMoneybag()) Movement().EndFoundMoneybagAnimation();
    Stick(1, 0);
    RunSeconds(0.5);
    EXPECT_GT(PlayerTransform().Position().x, 0.0f);
  }
}

TEST_F(PlayerMovementTest, AnyTiltPastTheDeadZoneWalksAtTheFullSpeedOfTheLevel) {
  struct Case {
    float h, v;
    engine::Vector3 distance;
  };
  // Speed is 3 units a second at the first level. For the last case the stick's length is 0.6,
  // since 0.36 and 0.48 squared add up to 0.36; divided by it the direction is (0.6, 0.8), and
  // times 3 that gives 1.8 and 2.4.
  const Case cases[] = {
      {0.05f, 0.05f, {0, 0, 0}},     // inside the dead zone
      {0.3f, 0.0f, {3, 0, 0}},       // not 0.3 of the speed
      {0.0f, -1.0f, {0, 0, -3}},     // the stick's vertical axis is world z
      {0.36f, 0.48f, {1.8f, 0, 2.4f}},  // along the stick's direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stick " << c.h << ", " << c.v);
    LoadPlayer();
    GetUp();
    const engine::Vector3 moved = WalkOneSecond(c.h, c.v);
    EXPECT_NEAR(moved.x, c.distance.x, 1e-3);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4);
    EXPECT_NEAR(moved.z, c.distance.z, 1e-3);
    // The walking flag follows the same dead zone as the step: it is set exactly when the
    // character got somewhere.
    EXPECT_EQ(PlayerAnimator().GetBool("Move"), c.distance.SqrLength() > 0);
  }
}

TEST_F(PlayerMovementTest, TurnsSmoothlyToFaceTheStick) {
  LoadPlayer();
  GetUp();
  Stick(1, 0);
  RunFrames(1);
  // A tenth of a turn's way per frame at 30 frames a second: a third of it.
  const engine::Vector3 firstFrame = PlayerTransform().Forward();
  // The player starts facing +z and has 90 degrees to turn. A third of that is 30 degrees, and the
  // sine of 30 degrees is 0.5, the middle of these bounds.
  EXPECT_GT(firstFrame.x, 0.3f);
  EXPECT_LT(firstFrame.x, 0.7f);
  RunSeconds(1.0);
  EXPECT_NEAR(PlayerTransform().Forward().x, 1.0f, 1e-3);
}

TEST_F(PlayerMovementTest, FollowsTheSpeedLevelAndTheBuffOverridesIt) {
  LoadPlayer();
  GetUp();
  // Changed after loading, so the speed has to be read from the stats while walking and not kept
  // from the start.
  Game().playerStats.moveSpeed = 6.0f;
  EXPECT_NEAR(WalkOneSecond(1, 0).x, 6.0f, 1e-3);
  EXPECT_EQ(BoxSize(), engine::Vector3(1, 2, 1.2f));

  // The buff's 5 is less than the 6 of the stats, which shows that it replaces the speed and is
  // not just a lower limit. The body doubles in width and depth and keeps its height.
  Game().isBuffActive = true;
  EXPECT_NEAR(WalkOneSecond(1, 0).x, 5.0f, 1e-3);
  EXPECT_TRUE(Movement().CurrentBuffState());
  EXPECT_EQ(BoxSize(), engine::Vector3(2, 2, 2.4f));
  // The buff's own animation plays: walking is not shown, nor taken away.
  EXPECT_TRUE(PlayerAnimator().GetBool("Move"));
  // With the stick at rest the flag would normally go out. Under the buff it is left alone, so it
  // is still true from the walk before.
  WalkOneSecond(0, 0);
  EXPECT_TRUE(PlayerAnimator().GetBool("Move"));

  Game().isBuffActive = false;
  // The first frame without the buff takes the flag up again, sees the resting stick and clears
  // it.
  RunFrames(1);
  EXPECT_FALSE(PlayerAnimator().GetBool("Move"));
  EXPECT_EQ(BoxSize(), engine::Vector3(1, 2, 1.2f));
}

TEST_F(PlayerMovementTest, SlowsAndShowsNoWalkingWhileTheAttackPlays) {
  LoadPlayer();
  GetUp();
  // The clip lasts 10 s, so the whole second of walking falls inside it. The speed drops to four
  // fifths: 3 * 0.8 = 2.4.
  PlayerAnimator().Play("Attack");
  EXPECT_NEAR(WalkOneSecond(1, 0).x, 2.4f, 1e-3);
  EXPECT_FALSE(PlayerAnimator().GetBool("Move"));
}

TEST_F(PlayerMovementTest, FallsUnderGravityWhateverItDoesAndStopsOnLanding) {
  LoadPlayer({.position = "[0, 5, 0]"});
  // The first frame may set a starting velocity, so it is read afterwards and only the gain is
  // compared: 9.81 * 0.4 = 3.92 downwards. With that frame 0.43 s have passed, still less than the
  // 0.5 s of getting up.
  RunFrames(1);
  const float startVelocity = Movement().Velocity().y;
  RunSeconds(0.4);
  // Still getting up, with the stick at rest: it falls all the same.
  EXPECT_FALSE(Movement().CanMove);
  EXPECT_NEAR(Movement().Velocity().y - startVelocity, -9.81f * 0.4f, 1e-3);
  EXPECT_LT(PlayerTransform().Position().y, 5.0f);
  // A fall from height 5 takes about 1 s, so by now the character has landed. On the ground the
  // downward velocity rests at -2 instead of growing on.
  RunSeconds(1.0);
  EXPECT_NEAR(PlayerTransform().Position().y, 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(Movement().Velocity().y, -2.0f);
  EXPECT_FLOAT_EQ(Movement().Velocity().x, 0.0f);
}

TEST_F(PlayerMovementTest, AStickInTheDeadZoneStandsTheCharacterButItStillFalls) {
  // From height 8 the ground is about 1.28 s away. The test ends after 0.9 s, so the whole
  // measurement is made in the air.
  LoadPlayer({.position = "[0, 8, 0]"});
  GetUp();
  ASSERT_TRUE(Movement().CanMove);
  Stick(0.05f, 0.05f);
  const engine::Vector3 before = PlayerTransform().Position();
  const float fallSpeed = Movement().Velocity().y;
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(PlayerTransform().Position().x, before.x);
  EXPECT_FLOAT_EQ(PlayerTransform().Position().z, before.z);
  EXPECT_LT(PlayerTransform().Position().y, before.y);
  EXPECT_NEAR(Movement().Velocity().y - fallSpeed, -9.81f * 0.3f, 1e-3);
  EXPECT_FALSE(PlayerAnimator().GetBool("Move"));
}

TEST_F(PlayerMovementTest, TheBagFullMarkShowsExactlyWhileTheBagIsFull) {
  LoadPlayer();
  GetUp();
  // Forty pieces are enough to fill the bag at the first level.
  for (int i = 0; i < 40; ++i) Game().CollectPiece(PieceType::Wood);
  RunFrames(1);
  EXPECT_TRUE(Find("Player/FullMark").ActiveSelf());
  // No piece leaves the bag here, so the mark goes out because of the buff alone.
  Game().isBuffActive = true;
  RunFrames(1);
  EXPECT_FALSE(Find("Player/FullMark").ActiveSelf());
}

TEST_F(PlayerMovementTest, ShowsOneWeaponAtATime) {
  LoadPlayer();
  RunFrames(1);
  // One digit for each weapon from W0 to W3, so a single comparison shows both that the right one
  // is visible and that the others are not.
  const auto shown = [this] {
    std::string flags;
    for (const char* name : {"Player/W0", "Player/W1", "Player/W2", "Player/W3"}) {
      flags += Find(name).ActiveSelf() ? '1' : '0';
    }
    return flags;
  };
  // There are four weapons, so 5 and -1 name none. Such a level hides them all and must not reach
  // outside the list.
  const std::pair<int, const char*> cases[] = {{2, "0010"}, {0, "1000"}, {5, "0000"}, {-1, "0000"}};
  for (const auto& [level, expected] : cases) {
    Movement().UpdateWeaponVisual(level);
    EXPECT_EQ(shown(), expected) << "level " << level;
  }
}

TEST_F(PlayerMovementTest, HoldingUpAFoundItemFreezesTheCharacterFacingTheCamera) {
  // From height 3 the character has fallen about 1.8 units once it is up, so it is still in the
  // air and the freeze has a fall to stop.
  LoadPlayer({.position = "[0, 3, 0]"});
  GetUp();
  Stick(1, 0);
  Movement().PlayFoundMoneybagAnimation(1);
  EXPECT_TRUE(Movement().IsPlayingFoundMoneybag());
  EXPECT_TRUE(PlayerAnimator().IsInState("GetBox"));
  EXPECT_TRUE(Find("Player/W1").ActiveSelf());
  EXPECT_FALSE(Find("Player/W0").ActiveSelf());
  // The camera looks along +z, tilted down. Facing it means looking along -z, with the tilt left
  // out so that the character stays upright.
  EXPECT_NEAR(PlayerTransform().Forward().z, -1.0f, 1e-4);

  const engine::Vector3 held = PlayerTransform().Position();
  RunSeconds(1.0);
  // Neither walks nor falls.
  EXPECT_EQ(PlayerTransform().Position(), held);

  Movement().EndFoundMoneybagAnimation();
  EXPECT_FALSE(Movement().IsPlayingFoundMoneybag());
  EXPECT_TRUE(PlayerAnimator().IsInState("BreathingIdle"));
  // Ending the item keeps the weapon that was held up; it does not bring the earlier one back.
  EXPECT_TRUE(Find("Player/W1").ActiveSelf());
  RunFrames(2);
  EXPECT_GT(PlayerTransform().Position().x, held.x);
}

TEST_F(PlayerMovementTest, ACameraLookingStraightDownLeavesTheCharacterTurnedAsItWas) {
  // Looking straight down leaves the camera no direction on the ground to turn against.
  LoadPlayer({.cameraRotation = "[90, 0, 0]"});
  GetUp();
  // Turned to +x first, so that a fall back to the unturned +z would be noticed.
  PlayerTransform().SetEulerAngles({0, 90, 0});
  Movement().PlayFoundMoneybagAnimation(0);
  EXPECT_TRUE(Movement().IsPlayingFoundMoneybag());
  EXPECT_NEAR(PlayerTransform().Forward().x, 1.0f, 1e-4);
}

TEST_F(PlayerMovementTest, WithoutAnAnimatorFoundItemsChangeNothing) {
  LoadPlayer({.animator = false});
  RunFrames(1);
  // The whole call must do nothing, the weapon included. Otherwise the character would be held in
  // an animation that cannot play.
  Movement().PlayFoundMoneybagAnimation(2);
  EXPECT_FALSE(Movement().IsPlayingFoundMoneybag());
  EXPECT_FALSE(Find("Player/W2").ActiveSelf());
  // Nothing calls OnIdle here; once something does, the character walks.
  Movement().OnIdle();
  EXPECT_NEAR(WalkOneSecond(1, 0).x, 3.0f, 1e-3);
}

TEST_F(PlayerMovementTest, ABareCharacterNeitherWalksNorFallsNorBreaks) {
  Load(GameStage(R"([
    {"name": "Game", "components": [{"type": "GameManager"}]},
    {"name": "Player", "position": [0, 2, 0], "components": [{"type": "PlayerMovement", "CanMove": true}]}
  ])"));
  // CanMove is already true in the stage, so it is the missing mover and joystick that keep the
  // character at height 2. The calls below must cope with the missing animator, weapons and
  // collider as well.
  RunSeconds(0.5);
  Movement().OnIdle();
  Movement().PlayBuffAnimation();
  Movement().EndBuff();
  Game().isBuffActive = true;
  RunSeconds(0.5);
  EXPECT_EQ(PlayerTransform().Position(), engine::Vector3(0, 2, 0));
  // The buff is still followed although there is nothing to resize or animate.
  EXPECT_TRUE(Movement().CurrentBuffState());
}

// As `gleaner sim` runs a stage: the input script holds the stick.
TEST(PlayerMovementRunTest, AScriptedStickWalksThePlayerOnceItHasGotUp) {
  content::testing::StageFolder folder;
  // The runner finds a stage by its file name without the ending, so "walk.json" is loaded as
  // "walk" below.
  folder.Write("walk.json", PlayerStage());
  runner::RunSettings settings;
  settings.seconds = 2.0;
  settings.stagesFolder = folder.Path();
  // The one step at time 0 holds the stick forwards for the whole run, including the half second
  // in which the character cannot walk yet.
  const runner::InputScriptResult script =
      runner::ParseInputScript(R"({"script": 1, "steps": [{"at": 0, "joystick": [0, 1]}]})", "walk-input.json");
  ASSERT_TRUE(script.errors.empty());
  settings.script = script.script;
  std::ostringstream trace;
  // The runner writes through this pointer, so the stream must outlive it; declared before the
  // run, it is destroyed after it.
  settings.traceOut = &trace;
  runner::HeadlessRun run(std::move(settings));
  ASSERT_TRUE(run.LoadStage("walk"));
  run.Run();
  EXPECT_THAT(trace.str(), HasSubstr(R"("event":"CanMove","object":"Player","value":true)"));
  const engine::SceneObject* player = run.GetEngine().GetScene().FindByPath("Player");
  ASSERT_NE(player, nullptr);
  // Up after half a second, then 1.5 s at the first level's 3 units a second.
  EXPECT_NEAR(player->GetTransform().Position().z, 4.5f, 3.0f / 30.0f + 1e-3);
}

}  // namespace
}  // namespace game::testing
