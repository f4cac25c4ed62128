/*
 * Checks a player that one component both walks and lets attack: the order and timing of a sweep,
 * standing still during a swing, and how attacks begin and end. ControllerStage gives the player
 * two trigger volumes, a sphere of radius 1 that decides whether there is a target and a capsule
 * of radius 1.5 that fills the list. Some tests keep the targets outside both and call
 * AddToAttackRange and Hit themselves, while others let the joystick and the clip's events do the
 * work. Results are read from health, position and animator state.
 */
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/GameStage.h"
#include "player/PlayerController.h"
#include "world/Grass.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// Each swing's impact falls half way through its 0.3 s clip, its end at the
// clip's end.
const std::string kAssets = R"("assets": {
  "meshes": {"blade": {"primitive": "box"}},
  "controllers": {"player": {
    "parameters": [{"name": "Move", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                   {"name": "AttackOre", "type": "trigger"}],
    "states": [
      {"name": "Idle", "looping": true},
      {"name": "Run", "length": 0.8, "looping": true},
      {"name": "Attack", "length": 0.3,
       "events": [{"time": 0.5, "operation": "Hit"}, {"time": 1, "operation": "OnAttackEnd"}]},
      {"name": "AttackOre", "length": 0.3, "events": [{"time": 1, "operation": "OnAttackEnd"}]},
      {"name": "GetBox", "length": 1}, {"name": "BreathingIdle", "looping": true}],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Move", "mode": "IsTrue"}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "IsFalse"}]},
      {"fromAnyState": true, "to": "Attack", "conditions": [{"parameter": "Attack"}]},
      {"fromAnyState": true, "to": "AttackOre", "conditions": [{"parameter": "AttackOre"}]},
      {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "AttackOre", "to": "Idle", "hasExitTime": true, "exitTime": 1}],
    "defaultState": "Idle"}}}, )";

// The player faces +x, so its right is -z. Its own trigger sets whether it
// has a target; the wider range registers them.
std::string ControllerStage(const std::string& objects, const std::string& playerPosition = "[0, 0, 0]") {
  // The objects follow the player's entry, so they must be empty or begin with a comma. The
  // reaction zone looks at layer 8, the layer Tuft puts its grass on.
  return GameStage(R"([
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Stick", "id": "stick", "components": [{"type": "ElementRect"}, {"type": "VirtualJoystick"}]}]},
  {"name": "Game", "components": [{"type": "GameManager"}]},
  {"name": "Reaction", "id": "reaction", "components": [{"type": "GrassReactionZone", "grassLayer": [8]}]},
  {"name": "Player", "tag": "Player", "position": )" +
                       playerPosition + R"(, "rotation": [0, 90, 0], "components": [
    {"type": "CharacterMover"}, {"type": "Animator", "controller": "player"},
    {"type": "SphereCollider", "isTrigger": true, "radius": 1},
    {"type": "PlayerController", "joystick": "#stick", "reactionZone": "#reaction"}], "children": [
    {"name": "Range", "components": [{"type": "CapsuleCollider", "isTrigger": true, "radius": 1.5},
                                     {"type": "ControllerRangeTrigger"}]}]})" +
                       objects + "]",
                   kAssets);
}

// The name doubles as the id because Grass refers to its own object through "Parent", so each tuft
// of a stage needs a name of its own. The mesh and renderer are there for the cut values that a
// hit writes to the renderer.
std::string Tuft(const std::string& name, const std::string& position) {
  return R"(, {"name": ")" + name + R"(", "id": ")" + name + R"(", "tag": "Grass", "layer": 8, "position": )" +
         position + R"(, "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.2},
    {"type": "MeshFilter", "mesh": "blade"}, {"type": "MeshRenderer"},
    {"type": "Grass", "Parent": "#)" +
         name + R"(", "limitLevel": 0, "maxHealth": 2}]})";
}

// Out of both volumes: only the test puts them in the list.
const std::string kSweepTargets = Tuft("Left", "[0, 0, 2]") + Tuft("Front", "[2, 0, 0]") + Tuft("Right", "[0, 0, -2]") +
                                  R"(, {"name": "Stone", "position": [2, 0, -1]},
  {"name": "Pebble", "position": [2, 0, 1]})";

class PlayerControllerTest : public GameStageTest {
 protected:
  PlayerController& Controller() { return Get<PlayerController>("Player"); }
  engine::Animator& PlayerAnimator() { return Get<engine::Animator>("Player"); }
  engine::Transform& PlayerPlace() { return Find("Player").GetTransform(); }
  // The axes stay as set until the next call, so one call holds the stick over many frames.
  void Stick(float h, float v) { Get<engine::VirtualJoystick>("Canvas/Stick").SetAxes(h, v); }

  // After one impact, the frame of 0.8 ms in which each tuft's damage
  // landed: 0 at once, 2 for 1 ms later, 3 for 2 ms later.
  std::map<std::string, int> LandingFrames(const std::vector<std::string>& targets) {
    // Added in the order given, so a sweep from right to left has to come from sorting at the
    // impact.
    for (const std::string& target : targets) Controller().AddToAttackRange(Find(target));
    std::map<std::string, int> landed;
    Controller().Hit();
    // Frame 0 looks before any time has passed and so catches damage dealt inside Hit itself.
    // After that 1 ms is reached in the second step, at 1.6 ms, and 2 ms in the third, at 2.4 ms.
    for (int frame = 0; frame <= 4; ++frame) {
      if (frame > 0) engine_.RunFrame(0.0008f);
      for (const std::string& target : targets) {
        const Grass* grass = Find(target).GetComponent<Grass>();
        // Targets without Grass are left out of the result, and a tuft keeps the first frame in
        // which its health was below the starting 2.
        if (grass != nullptr && grass->health < 2 && !landed.contains(target)) landed[target] = frame;
      }
    }
    return landed;
  }
};

TEST_F(PlayerControllerTest, OneImpactSweepsTheTargetsFromRightToLeftOneMillisecondApart) {
  Load(ControllerStage(kSweepTargets));
  RunFrames(1);
  // The tufts stand 2 away with a radius of 0.2, so they begin at 1.8, outside both volumes.
  // Without a target the controller starts no swing that could mix with the one impact of the
  // test.
  ASSERT_FALSE(Controller().HasTarget());
  EXPECT_EQ(LandingFrames({"Left", "Front", "Right"}),
            (std::map<std::string, int>{{"Right", 0}, {"Front", 2}, {"Left", 3}}));
}

TEST_F(PlayerControllerTest, AGoneEntryTakesNoTurnInTheSweepButAnUntaggedTargetDoes) {
  // Stone and Pebble both lie between Right and Left, so each would take the second turn. A
  // destroyed one gives it up and Left lands after 1 ms, in frame 2; one that is merely untagged
  // keeps it and Left waits 2 ms, until frame 3.
  struct Case {
    const char* between;
    bool destroyed;
    int leftLands;
  };
  for (const Case& c : {Case{"Stone", true, 2}, Case{"Pebble", false, 3}}) {
    SCOPED_TRACE(c.between);
    Load(ControllerStage(kSweepTargets));
    RunFrames(1);
    Controller().AddToAttackRange(Find(c.between));
    // No frame runs between this and the impact, so the sweep itself has to skip the entry that is
    // gone.
    if (c.destroyed) engine_.GetScene().Destroy(Find(c.between));
    const auto landed = LandingFrames({"Right", "Left"});
    EXPECT_EQ(landed.at("Right"), 0);
    EXPECT_EQ(landed.at("Left"), c.leftLands);
  }
}

TEST_F(PlayerControllerTest, WhileAnAttackPlaysTheStickNeitherMovesNorTurnsTheCharacter) {
  for (const char* attack : {"Attack", "AttackOre"}) {
    SCOPED_TRACE(attack);
    Load(ControllerStage(""));
    RunFrames(1);
    // The stick points to +z while the player faces +x, so both a step and a turn would show.
    Stick(0, 1);
    PlayerAnimator().Play(attack);
    const engine::Vector3 start = PlayerPlace().Position();
    const engine::Quaternion facing = PlayerPlace().Rotation();
    int frames = 0;
    // The limit ends the loop if the state never does. The checks also cover the frame in which
    // the clip ends, which must not yet move the character.
    while (PlayerAnimator().IsInState(attack) && frames < 30) {
      RunFrames(1);
      ++frames;
      EXPECT_FALSE(PlayerAnimator().GetBool("Move"));
      EXPECT_EQ(PlayerPlace().Position(), start);
      EXPECT_EQ(PlayerPlace().Rotation(), facing);
    }
    // The clip lasts nine frames; one is allowed for rounding. Without this the loop could pass
    // without having checked anything.
    EXPECT_GE(frames, 8);
    // Once it is over the same stick walks at the fixed speed and turns.
    RunSeconds(0.5);
    EXPECT_TRUE(PlayerAnimator().GetBool("Move"));
    // The bounds fit about 2 units a second: half a second gives at most 1.
    EXPECT_GT(PlayerPlace().Position().z, start.z + 0.8f);
    EXPECT_LT(PlayerPlace().Position().z, start.z + 1.01f);
    EXPECT_NE(PlayerPlace().Rotation(), facing);
  }
}

TEST_F(PlayerControllerTest, ACharacterWalkedByTheControllerCutsTheGrassItWalksIntoAndWalksOn) {
  Load(ControllerStage(Tuft("Tuft", "[0, 0, 0]"), "[-4, 0, 0]"));
  Stick(1, 0);
  bool sawTarget = false;
  int framesSwinging = 0;
  int stepsWhileSwinging = 0;
  float x = PlayerPlace().Position().x;
  // Stops at the tuft's death, so x is the place from which the last cut was made. 150 frames are
  // five seconds, ample for the walk and two swings.
  for (int frame = 0; frame < 150 && !Get<Grass>("Tuft").die; ++frame) {
    const bool swinging = PlayerAnimator().IsInState("Attack");
    RunFrames(1);
    sawTarget = sawTarget || Controller().HasTarget();
    const float now = PlayerPlace().Position().x;
    // Counts a frame only if the swing was playing both before and after it, since in the frames
    // where it starts or ends the character may still take a step.
    if (swinging && PlayerAnimator().IsInState("Attack")) {
      ++framesSwinging;
      if (now != x) ++stepsWhileSwinging;
    }
    x = now;
  }
  // Two swings, the character standing through each, short of the tuft.
  ASSERT_TRUE(Get<Grass>("Tuft").die);
  EXPECT_TRUE(sawTarget);
  EXPECT_GE(framesSwinging, 10);
  EXPECT_EQ(stepsWhileSwinging, 0);
  // Sphere and tuft touch at 1 + 0.2 = 1.2 units, so the walk from x = -4 halts before -1.
  EXPECT_LT(x, -1);
  engine::MaterialPropertyBlock block;
  // The cut is handed to the tuft's renderer, with its centre at the player's place and not at the
  // tuft's own x of 0.
  Get<engine::MeshRenderer>("Tuft").GetPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.GetFloat("_CutPower"), 0.1f);
  EXPECT_NEAR(block.GetVector("_CutCenter").x, x, 1e-4);

  // The cut tuft is hidden, leaves both volumes, and the walk goes on.
  RunSeconds(2);
  EXPECT_FALSE(Find("Tuft").ActiveSelf());
  EXPECT_TRUE(Controller().AttackableBlocks().empty());
  EXPECT_FALSE(Controller().HasTarget());
  EXPECT_FALSE(Controller().IsAttacking());
  EXPECT_GT(PlayerPlace().Position().x, 0);
}

// The found item cuts the swing short, so only its end can free the attack.
TEST_F(PlayerControllerTest, HoldingUpAFoundItemEndsTheSwingFreezesTheCharacterWholeAndItsEndSwingsAgain) {
  // Both hang at height 5, half a unit apart: near enough for a swing within two frames, and high
  // enough that falling would show as clearly as walking.
  Load(ControllerStage(Tuft("Tuft", "[0.5, 5, 0]"), "[0, 5, 0]"));
  RunFrames(2);
  ASSERT_TRUE(Controller().IsAttacking());
  Stick(1, 0);
  Controller().PlayFoundMoneybagAnimation();
  const engine::Vector3 held = PlayerPlace().Position();
  RunSeconds(1);
  EXPECT_EQ(PlayerPlace().Position(), held) << "neither walking nor falling";
  EXPECT_TRUE(PlayerAnimator().IsInState("GetBox"));
  EXPECT_FALSE(Controller().IsAttacking()) << "the swing cut short ended";

  Controller().EndFoundMoneybagAnimation();
  EXPECT_TRUE(PlayerAnimator().IsInState("BreathingIdle"));
  // Ending the item does not swing by itself; the next frame finds the tuft still in reach and
  // does. That same frame already walks and falls again.
  EXPECT_FALSE(Controller().IsAttacking());
  RunFrames(1);
  EXPECT_TRUE(Controller().IsAttacking()) << "the next swing starts at once";
  EXPECT_GT(PlayerPlace().Position().x, held.x);
  EXPECT_LT(PlayerPlace().Position().y, held.y);
}

}  // namespace
}  // namespace game::testing
