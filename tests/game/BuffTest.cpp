/*
 * Moves a player into buff zones and checks what the ten-second buff does to gauge, sounds,
 * animation, attack, walking speed and bag, and that these go back afterwards. SetUp() loads a
 * stage with two zones, a tuft of grass and the player, and waits until the player is up. Take()
 * puts the player into a zone and runs the frame that starts the buff; RunToTheEnd() steps until
 * GameManager clears isBuffActive. That flag and the recorded audio events are what the tests
 * mainly read.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameTime.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "game/BuffZoneTrigger.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "player/PlayerAttack.h"
#include "player/PlayerMovement.h"
#include "presentation/AudioManager.h"
#include "world/Grass.h"

namespace game::testing {
namespace {

// Getting up takes 0.5 s; a swing takes 10 s and lands half way, so a test
// can take a zone while one is under way.
const std::string kAssets = R"("assets": {
  "sounds": {"tick": {"synth": {"duration": 0.1}},
             "taken": {"synth": {"duration": 0.3, "frequency": 660}},
             "loop": {"synth": {"duration": 12, "frequency": 330}}},
  "controllers": {"player": {
    "parameters": [{"name": "Move", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                   {"name": "AttackOre", "type": "trigger"}],
    "states": [
      {"name": "GettingUp", "length": 0.5, "events": [{"time": 1, "operation": "OnIdle"}]},
      {"name": "BreathingIdle", "looping": true},
      {"name": "BuffRun", "length": 1, "looping": true},
      {"name": "Attack", "length": 10,
       "events": [{"time": 0.5, "operation": "Hit"}, {"time": 1, "operation": "OnAttackEnd"}]}],
    "transitions": [
      {"from": "GettingUp", "to": "BreathingIdle", "hasExitTime": true, "exitTime": 1},
      {"fromAnyState": true, "to": "Attack", "conditions": [{"parameter": "Attack"}]},
      {"from": "Attack", "to": "BreathingIdle", "hasExitTime": true, "exitTime": 1}],
    "defaultState": "GettingUp"}}}, )";

// The text begins with a comma, so a zone has to follow another object in the list. The box is 2
// wide and centred, reaching 1 to either side of x, and the pickup and sign are found by paths
// that begin with the zone's name.
std::string Zone(const std::string& name, float x) {
  return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
      {"type": "BuffZoneTrigger", "BuffObj": ")" +
         name + R"(/Pickup", "BuffCanvas": ")" + name + R"(/Sign"}],
    "children": [{"name": "Pickup"}, {"name": "Sign"}]})";
}

// Zone A spans x 19.5 to 21.5 and zone B 29.5 to 31.5; a one-hit tuft
// stands at 19.5, within reach of a player waiting at 18.5, outside A.
const std::string kBuffStage = GameStage(R"([
  {"name": "Audio", "components": [
    {"type": "AudioManager", "sfxSource": "#sfx", "manualSfxSource": "#manual",
     "sfxClips": ["tick", "tick", "tick", "tick", "tick", "tick", "tick", "taken", "tick", "loop"]}], "children": [
    {"name": "Effects", "id": "sfx", "components": [{"type": "SoundSource"}]},
    {"name": "Manual", "id": "manual", "components": [{"type": "SoundSource"}]}]},
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Stick", "id": "stick", "components": [{"type": "ElementRect"}, {"type": "VirtualJoystick"}]},
    {"name": "BuffGauge", "id": "buffGauge", "active": false, "components": [{"type": "ElementRect"}, {"type": "Slider"}]}]},
  {"name": "Game", "components": [{"type": "GameManager", "buffSlider": "#buffGauge"}]},
  {"name": "Player", "tag": "Player", "components": [
    {"type": "CharacterMover"}, {"type": "Animator", "controller": "player"},
    {"type": "PlayerMovement", "joystick": "#stick", "FullBag": "#fullMark"}, {"type": "PlayerAttack"}], "children": [
    {"name": "Range", "components": [{"type": "CapsuleCollider", "isTrigger": true}, {"type": "AttackRangeTrigger"}]},
    {"name": "FullMark", "id": "fullMark", "active": false}]},
  {"name": "Tuft", "tag": "Grass", "position": [19.5, 0, 0], "components": [
    {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}, {"type": "Grass", "limitLevel": 0, "maxHealth": 50}]}
  )" + Zone("ZoneA", 20.5f) + Zone("ZoneB", 30.5f) +
                                             "]",
                                         kAssets);

// These have to agree with the x values given to Zone() and the tuft's position in the stage. The
// tuft is 1 unit away from both kBesideTheTuft and kInZoneA, so a player in zone A can reach it
// too.
constexpr float kInZoneA = 20.5f;
constexpr float kInZoneB = 30.5f;
constexpr float kBesideTheTuft = 18.5f;

class BuffTest : public GameStageTest {
 protected:
  void SetUp() override {
    Load(kBuffStage);
    RunSeconds(0.6);  // up and able to walk
  }
  GameManager& Game() { return *GameManager::Instance(); }
  engine::Slider& BuffGauge() { return Get<engine::Slider>("Canvas/BuffGauge"); }
  // Sets the position directly instead of walking there. Zones see the player on a following
  // frame, so the callers run at least one.
  void PlaceAt(float x) { Find("Player").GetTransform().SetPosition({x, 0, 0}); }
  double Now() { return engine_.GetTime().Now(); }
  // Walks in and returns the game time of the frame the buff starts in.
  double Take(float zoneX) {
    PlaceAt(zoneX);
    RunFrames(1);
    return Now();
  }
  // Runs until the buff is over; the game time it ended at.
  double RunToTheEnd() {
    // The limit of 1000 frames is about 33 s, over three times a buff, so a buff that fails to end
    // shows up as a wrong time and not as a hang.
    for (int frame = 0; frame < 1000 && Game().isBuffActive; ++frame) RunFrames(1);
    return Now();
  }
  // In this stage "taken" is the effect at index 7 and "loop" the one at index 9, while the other
  // places share "tick". Counting by clip name therefore also shows that the right index was
  // played.
  std::vector<engine::AudioEvent> Starts(const std::string& clip) {
    std::vector<engine::AudioEvent> starts;
    for (const engine::AudioEvent& event : engine_.GetAudio().Recorder()->Events()) {
      if (event.kind == engine::AudioEventKind::Start && event.clip == clip) starts.push_back(event);
    }
    return starts;
  }
  // Looks for the voice and not the clip, since the same clip can be started more than once.
  bool Stopped(engine::VoiceId voice) {
    for (const engine::AudioEvent& event : engine_.GetAudio().Recorder()->Events()) {
      if (event.kind == engine::AudioEventKind::Stop && event.voice == voice) return true;
    }
    return false;
  }
  bool InState(const char* state) { return Get<engine::Animator>("Player").IsInState(state); }
  Grass& Tuft() { return Get<Grass>("Tuft"); }
  // How far a second of walking away from the zones takes the player.
  float WalkedInASecond() {
    // The stick points to negative x, so the start minus the end gives a positive distance. It is
    // centred again afterwards to keep the player from walking on in later frames.
    const float from = Find("Player").GetTransform().Position().x;
    Get<engine::VirtualJoystick>("Canvas/Stick").SetAxes(-1, 0);
    RunSeconds(1);
    Get<engine::VirtualJoystick>("Canvas/Stick").SetAxes(0, 0);
    return from - Find("Player").GetTransform().Position().x;
  }
};

TEST_F(BuffTest, AZoneGivesTenSecondsOfBuffWithItsGaugeSoundsAndAnimations) {
  const double start = Take(kInZoneA);
  EXPECT_TRUE(Game().isBuffActive);
  EXPECT_TRUE(Get<BuffZoneTrigger>("ZoneA").Taken());
  EXPECT_FALSE(Find("ZoneA/Pickup").ActiveSelf());
  EXPECT_FALSE(Find("ZoneA/Sign").ActiveSelf());
  const auto taken = Starts("taken");
  const auto loop = Starts("loop");
  ASSERT_EQ(taken.size(), 1u);
  ASSERT_EQ(loop.size(), 1u);
  // Equal times mean that both sounds began in the same frame.
  EXPECT_EQ(taken[0].time, loop[0].time);
  EXPECT_TRUE(loop[0].loop);
  EXPECT_TRUE(InState("BuffRun"));
  EXPECT_TRUE(BuffGauge().Object().ActiveSelf());
  EXPECT_EQ(BuffGauge().MaxValue(), 10);
  // The countdown already runs in the frame the buff starts, so the gauge reads 10 less one frame.
  // Five seconds later it is 5 less the same frame.
  EXPECT_NEAR(BuffGauge().Value(), 10 - kFrameTime, 1e-4);

  RunSeconds(5);
  EXPECT_NEAR(BuffGauge().Value(), 5 - kFrameTime, 1e-3);
  EXPECT_TRUE(Game().isBuffActive);

  EXPECT_NEAR(RunToTheEnd() - start, 10, kFrameTime + 1e-4);
  EXPECT_FALSE(Game().isBuffActive);
  EXPECT_FALSE(BuffGauge().Object().ActiveSelf());
  EXPECT_TRUE(Stopped(loop[0].voice));
  EXPECT_TRUE(InState("BreathingIdle"));

  // Taken once, a zone stays taken.
  PlaceAt(0);
  RunFrames(2);
  // The player was moved out to x = 0 first, so this is a real second entry into the zone and not
  // a stay in it.
  Take(kInZoneA);
  RunFrames(2);
  EXPECT_FALSE(Game().isBuffActive);
  EXPECT_EQ(Starts("taken").size(), 1u);
}

TEST_F(BuffTest, ASecondZoneTakenDuringABuffIsUsedUpWithoutExtendingIt) {
  const double start = Take(kInZoneA);
  RunSeconds(4);
  // Taken about 4 s into the first buff. If it extended the time, the end would come near 14 s; it
  // has to stay at 10 s from the first zone.
  Take(kInZoneB);
  EXPECT_TRUE(Get<BuffZoneTrigger>("ZoneB").Taken());
  EXPECT_FALSE(Find("ZoneB/Pickup").ActiveSelf());
  EXPECT_FALSE(Find("ZoneB/Sign").ActiveSelf());
  EXPECT_EQ(Starts("taken").size(), 2u);
  EXPECT_EQ(Starts("loop").size(), 1u);
  EXPECT_NEAR(RunToTheEnd() - start, 10, kFrameTime + 1e-4);
}

// Tagged "Player" but unable to walk or to attack: the zone stays for the
// character that can.
TEST_F(BuffTest, OnlyACharacterThatWalksAndAttacksTakesAZone) {
  // The first stranger can neither walk nor attack and the second can walk but has no
  // PlayerAttack, so both parts are needed to take the zone.
  for (const bool walks : {false, true}) {
    engine::SceneObject& stranger = engine_.GetScene().CreateObject("Stranger");
    stranger.SetTag("Player");
    stranger.AddComponent<engine::CharacterMover>();
    if (walks) stranger.AddComponent<PlayerMovement>();
    stranger.GetTransform().SetPosition({kInZoneA, 0, 0});
    RunFrames(2);
    EXPECT_FALSE(Get<BuffZoneTrigger>("ZoneA").Taken()) << walks;
    EXPECT_TRUE(Find("ZoneA/Pickup").ActiveSelf()) << walks;
    EXPECT_FALSE(Game().isBuffActive) << walks;
    // Removed before the next round, so that the zone is empty when the next character arrives.
    engine_.GetScene().Destroy(stranger);
    RunFrames(1);
  }
  EXPECT_TRUE(Starts("taken").empty());
  Take(kInZoneA);
  EXPECT_TRUE(Get<BuffZoneTrigger>("ZoneA").Taken());
  EXPECT_TRUE(Game().isBuffActive);
}

TEST_F(BuffTest, AFullBagAttacksAgainForTheBuffAndIsFullAgainAfterIt) {
  while (!Game().IsBagFull()) Game().CollectPiece(PieceType::Block);
  PlaceAt(kBesideTheTuft);
  // Half a second within reach of the tuft without a scratch on it, because a full bag keeps the
  // player from attacking.
  RunSeconds(0.5);
  EXPECT_EQ(Tuft().health, 50);
  EXPECT_TRUE(Find("Player/FullMark").ActiveSelf());

  Take(kInZoneA);
  RunFrames(2);
  // Two frames are far less than a swing needs to land, so this hit comes from the buff itself. A
  // single one is enough for the tuft's 50 health.
  EXPECT_TRUE(Tuft().die);
  EXPECT_FALSE(Find("Player/FullMark").ActiveSelf());

  RunToTheEnd();
  RunFrames(1);
  EXPECT_TRUE(Game().IsBagFull());
  EXPECT_TRUE(Find("Player/FullMark").ActiveSelf());
}

// Whatever the buff overrides comes back at the levels bought meanwhile.
TEST_F(BuffTest, WhatIsBoughtDuringTheBuffHoldsAfterIt) {
  while (!Game().IsBagFull()) Game().CollectPiece(PieceType::Block);
  Take(kInZoneA);
  RunSeconds(3);
  // As the upgrade popup buys: the level up, the stats from its table.
  Game().speedLevel = 1;
  // The level and the stat are set separately, as both must be in step for the new speed to hold.
  // It must not show yet: the buff's own speed of 5 still applies.
  Game().playerStats.moveSpeed = Game().speedValues[1];
  Game().bagLevel = 1;
  Game().playerStats.maxBagCapacity = Game().bagCapacities[1];
  EXPECT_NEAR(WalkedInASecond(), 5, 0.05);

  RunToTheEnd();
  RunFrames(1);
  // 3.4 is the speed bought during the buff. Had the buff put back a value saved at its start, the
  // older speed would return here; likewise the larger bag now has room again.
  EXPECT_NEAR(WalkedInASecond(), 3.4, 0.05);
  EXPECT_FALSE(Game().IsBagFull());
  EXPECT_FALSE(Find("Player/FullMark").ActiveSelf());
}

TEST_F(BuffTest, ASwingUnderWayNoLongerHoldsTheBuffsHitsBack) {
  PlaceAt(kBesideTheTuft);
  RunFrames(3);
  // This swing lasts 10 s and would hit after 5 s. The tuft dies within a few frames of the start,
  // so the hit can't be the swing's.
  ASSERT_TRUE(InState("Attack"));
  EXPECT_TRUE(Get<PlayerAttack>("Player").isAttacking);
  Take(kInZoneA);
  RunFrames(2);
  EXPECT_TRUE(Tuft().die);
}

// The buff's run or a swing played over getting up cuts it short; the
// character walks all the same.
TEST_F(BuffTest, AZoneOrATuftAtTheSpawnPointStillLetsTheCharacterWalk) {
  struct Case {
    const char* what;
    float spawn;
    const char* cutBy;
  };
  for (const Case& c : {Case{"buff zone", kInZoneA, "BuffRun"}, Case{"tuft in reach", kBesideTheTuft, "Attack"}}) {
    SCOPED_TRACE(c.what);
    // Loads again because SetUp() has already let the player get up. This way the player is put in
    // place at the start of the 0.5 s that getting up takes.
    Load(kBuffStage);
    PlaceAt(c.spawn);
    RunSeconds(0.3);
    ASSERT_TRUE(InState(c.cutBy));
    // OnIdle sits at the very end of GettingUp, so cutting that state short skips it. Movement has
    // to be allowed by another way, or the character would stay rooted.
    EXPECT_TRUE(Get<PlayerMovement>("Player").CanMove);
    RunSeconds(0.3);
    EXPECT_GT(WalkedInASecond(), 1.0f);
  }
}

TEST_F(BuffTest, LeavingTheStageDuringABuffStopsItsLoop) {
  Take(kInZoneA);
  const auto loop = Starts("loop");
  ASSERT_EQ(loop.size(), 1u);
  RunSeconds(1);
  // The voice was copied out beforehand, because the stage that started the loop is gone after the
  // reload. The event log goes on across it, so the stop can still be found.
  ASSERT_TRUE(engine_.GetStages().Reload());
  RunFrames(1);
  EXPECT_TRUE(Stopped(loop[0].voice));
  EXPECT_FALSE(Game().isBuffActive);
  EXPECT_EQ(AudioManager::Instance()->manualSfxSource->clip, nullptr);
}

// Hidden, the game state cannot count a buff down, so it ends one and
// starts none: no buff that never ends.
TEST_F(BuffTest, AHiddenGameStateLeavesNoBuffRunning) {
  Take(kInZoneA);
  // The buff must end within this call; the checks that follow run no frame in between.
  Find("Game").SetActive(false);
  EXPECT_FALSE(Game().isBuffActive);
  EXPECT_EQ(AudioManager::Instance()->manualSfxSource->clip, nullptr);
  EXPECT_TRUE(InState("BreathingIdle"));

  Take(kInZoneB);
  // The zone is used up even though no buff can start. The loop count stays at the 1 from the
  // first zone.
  EXPECT_TRUE(Get<BuffZoneTrigger>("ZoneB").Taken());
  EXPECT_FALSE(Game().isBuffActive);
  EXPECT_EQ(Starts("loop").size(), 1u);
}

}  // namespace
}  // namespace game::testing
