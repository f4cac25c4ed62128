/*
 * Checks when the player's attack swings, what it reaches and how much a hit takes away. A test
 * builds its stage as text from AttackStage and a list of harvestables, loads it and steps frames.
 * The range trigger on the player's child, or the test itself, fills the attack's target list; a
 * swing then takes one frame of preparation and plays a clip whose events bring the impact and the
 * end. Results are read from the components and from the recorded sounds and vibrations. Frames
 * last a thirtieth of a second, so the clip times can be counted in frames.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/NullVibrationDevice.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "player/AttackRangeTrigger.h"
#include "player/PlayerAttack.h"
#include "player/PlayerMovement.h"
#include "presentation/AudioManager.h"
#include "world/Block.h"
#include "world/Grass.h"
#include "world/Ore.h"
#include "world/Tree.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The swing's impact falls half way through its 0.3 s clip, its end at the
// clip's end.
const std::string kAssets = R"("assets": {
  "sounds": {"swing": {"synth": {"duration": 0.05}},
             "grass": {"synth": {"duration": 0.05, "frequency": 660}},
             "ore": {"synth": {"duration": 0.05, "frequency": 880}}},
  "meshes": {"rock": {"primitive": "box"}},
  "controllers": {"player": {
    "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "AttackOre", "type": "trigger"}],
    "states": [
      {"name": "Idle", "looping": true}, {"name": "BreathingIdle", "looping": true},
      {"name": "GetBox", "length": 1}, {"name": "BuffRun", "length": 1, "looping": true},
      {"name": "Attack", "length": 0.3,
       "events": [{"time": 0.5, "operation": "Hit"}, {"time": 1, "operation": "OnAttackEnd"}]},
      {"name": "AttackOre", "length": 0.3,
       "events": [{"time": 0.5, "operation": "HitOre"}, {"time": 1, "operation": "OnAttackEnd"}]}],
    "transitions": [
      {"fromAnyState": true, "to": "Attack", "conditions": [{"parameter": "Attack"}]},
      {"fromAnyState": true, "to": "AttackOre", "conditions": [{"parameter": "AttackOre"}]},
      {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "AttackOre", "to": "Idle", "hasExitTime": true, "exitTime": 1}],
    "defaultState": "Idle"}}}, )";

// The game, its sound and vibration, and a player at the origin facing +x,
// so its right is -z.
std::string AttackStage(const std::string& harvestables, const std::string& gameFields = "",
                        const std::string& playerComponents = "") {
  // The three inserts continue JSON that is already open, so each must be empty or begin with its
  // own comma. The capsule is given no radius here, because AttackRangeTrigger sets it from the
  // weapon level.
  return GameStage(R"([
  {"name": "Game", "components": [{"type": "GameManager")" +
                       gameFields + R"(}]},
  {"name": "Audio", "components": [
    {"type": "AudioManager", "sfxSource": "#sfx", "sfxClips": ["swing", "grass", "ore"]}], "children": [
    {"name": "Effects", "id": "sfx", "components": [{"type": "SoundSource"}]}]},
  {"name": "Vibration", "components": [{"type": "VibrationManager"}]},
  {"name": "Player", "tag": "Player", "rotation": [0, 90, 0], "components": [
    {"type": "CharacterMover"}, {"type": "Animator", "controller": "player"}, {"type": "PlayerAttack"})" +
                       playerComponents + R"(],
   "children": [
    {"name": "Range", "components": [{"type": "CapsuleCollider", "isTrigger": true}, {"type": "AttackRangeTrigger"}]}]}
  )" + harvestables + "]",
                   kAssets);
}

// Begins with a comma because tufts are appended after the player's entry, one behind the other.
// The position is JSON text, not a vector. With the default health of 2 a tuft survives one hit of
// the first weapon, which takes 1, so a test can see a single hit land.
std::string Tuft(const std::string& name, const std::string& position, int limitLevel = 0, int maxHealth = 2) {
  return R"(, {"name": ")" + name + R"(", "tag": "Grass", "position": )" + position +
         R"(, "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.2},
          {"type": "Grass", "limitLevel": )" +
         std::to_string(limitLevel) + R"(, "maxHealth": )" + std::to_string(maxHealth) + "}]}";
}

// Reaches the attack through the loaded stage and its effects through the recording sound and
// vibration devices, so a test can tell a swing from an impact by the clip that was started.
class PlayerAttackTest : public GameStageTest {
 protected:
  PlayerAttack& Attack() { return Get<PlayerAttack>("Player"); }
  GameManager& Game() { return *GameManager::Instance(); }
  engine::Transform& PlayerPlace() { return Find("Player").GetTransform(); }

  // Keeps the order of the list, which matters because the entry at its head decides the kind of
  // swing. Entries are dereferenced without a null check, so a test that destroys a target runs a
  // frame before calling this.
  std::vector<std::string> RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& entry : Attack().AttackableBlocks()) names.push_back(entry->Name());
    return names;
  }
  // Counts over the whole recording, not since the last call. A test that wants new sounds has to
  // compare with an earlier count.
  int StartsOf(const std::string& clip) {
    int starts = 0;
    for (const engine::AudioEvent& event : engine_.GetAudio().Recorder()->Events()) {
      if (event.kind == engine::AudioEventKind::Start && event.clip == clip) ++starts;
    }
    return starts;
  }
  // Returns a snapshot, so a later hit does not show in a vector already held. The cast to a
  // reference throws std::bad_cast if the engine runs with another vibration device.
  std::vector<engine::VibrationRequest> Vibrations() {
    return dynamic_cast<engine::NullVibrationDevice&>(engine_.GetVibration()).Requests();
  }
  // Runs frame by frame until the clip has been heard once more; false when
  // it is not heard within a second.
  bool RunUntilHeard(const std::string& clip) {
    // Taken before the first frame so that earlier sounds do not count. On success the engine
    // stands right after the frame of the impact, which lets callers count frames from there; the
    // limit of 30 turns a missing impact into a failed check instead of an endless loop.
    const int before = StartsOf(clip);
    for (int frame = 0; frame < 30; ++frame) {
      RunFrames(1);
      if (StartsOf(clip) > before) return true;
    }
    return false;
  }
  // Ends only when the game itself reports a full bag, so no capacity is repeated here. It runs no
  // frame, which lets a test fill the bag between two steps of an attack.
  void FillTheBag() {
    while (!Game().IsBagFull()) Game().CollectPiece(PieceType::Block);
  }
};

// Far from the player unless the test brings it close.
const std::string kHarvestables = Tuft("Low", "[10, 0, 0]") + Tuft("High", "[10, 0, 0.5]", 1) + R"(,
  {"name": "Rock", "tag": "Ore", "position": [10, 0, -0.5], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [0.4, 0.4, 0.4]}, {"type": "ParticleEffect"},
    {"type": "Ore", "cooldownImage": "#cooldown", "spwnParticle": "Rock", "oreMeshes": ["rock"]}]},
  {"name": "Spent", "tag": "Ore", "position": [10.5, 0, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [0.4, 0.4, 0.4]}, {"type": "ParticleEffect"},
    {"type": "Ore", "cooldownImage": "#cooldown", "spwnParticle": "Spent", "oreMeshes": ["rock"], "maxHealth": 0}]},
  {"name": "Cooldown", "id": "cooldown", "components": [{"type": "Image"}]},
  {"name": "Tree", "tag": "Tree", "position": [9.5, 0, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [0.4, 0.4, 0.4]},
    {"type": "Tree", "treeMeshes": ["rock"], "maxHealth": 50}]},
  {"name": "Crate", "position": [10, 0, 1], "components": [
    {"type": "Block", "TopPlane": "Crate/Top", "rendererObject": "Crate/Body", "transformObject": "Crate/Body",
     "maxHealth": 10}], "children": [
    {"name": "Top"},
    {"name": "Body", "components": [{"type": "MeshFilter", "mesh": "rock"}, {"type": "MeshRenderer"}]},
    {"name": "Hit", "tag": "Block", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.4, 0.4, 0.4]}]}]},
  {"name": "Loose", "tag": "Block", "position": [10, 0, -1], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [0.4, 0.4, 0.4]}]},
  {"name": "Stone", "position": [10.5, 0, 0.5], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [0.4, 0.4, 0.4]}]})";

// The whole group stands within 1 unit of [10, 0, 0], inside the first weapon's radius of 1.5, so
// whatever stays out is refused by a rule and not by distance. The crate registers as "Hit", the
// child that carries the tag and the collider, not as the object that holds the Block.
TEST_F(PlayerAttackTest, TheRangeRegistersWhatCanBeHarvestedAsItComesInAndDropsItAsItLeaves) {
  Load(AttackStage(kHarvestables));
  RunFrames(1);
  EXPECT_THAT(RegisteredNames(), IsEmpty());
  PlayerPlace().SetPosition({10, 0, 0});
  RunFrames(1);
  // Grass the weapon cannot cut, a rock with nothing left, a "Block" that
  // belongs to no block and an untagged object stay out.
  EXPECT_THAT(RegisteredNames(), ::testing::UnorderedElementsAre("Low", "Rock", "Tree", "Hit"));
  // The jump puts 20 units between player and targets. One frame must be enough for the range to
  // report them as gone.
  PlayerPlace().SetPosition({-10, 0, 0});
  RunFrames(1);
  EXPECT_THAT(RegisteredNames(), IsEmpty());
}

TEST_F(PlayerAttackTest, GrassForABetterWeaponIsRegisteredOnlyWhenItComesInAgain) {
  Load(AttackStage(Tuft("High", "[10, 0, 0]", 1)));
  RunFrames(1);
  PlayerPlace().SetPosition({10, 0, 0});
  RunFrames(1);
  // The tuft needs level 1 and now has it, but it is already inside the range. Standing there for
  // five frames brings no new entry; leaving and coming back does.
  Game().weaponLevel = 1;
  RunFrames(5);
  EXPECT_THAT(RegisteredNames(), IsEmpty());
  PlayerPlace().SetPosition({0, 0, 0});
  RunFrames(1);
  PlayerPlace().SetPosition({10, 0, 0});
  RunFrames(1);
  EXPECT_THAT(RegisteredNames(), ElementsAre("High"));
}

TEST_F(PlayerAttackTest, TheRangeFollowsTheWeaponOnlyWhenTheBuffStartsOrEnds) {
  // The first column is the radius without the buff, the second with it. The values fit 1.5 plus
  // 0.3 a level, half as much again under the buff, capped at 2.5: level 0 gives 1.5 * 1.5 = 2.25,
  // level 1 would give 1.8 * 1.5 = 2.7 and so gets 2.5.
  const float radius[4][2] = {{1.5f, 2.25f}, {1.8f, 2.5f}, {2.1f, 2.5f}, {2.4f, 2.5f}};
  for (int level = 0; level < 4; ++level) {
    EXPECT_NEAR(AttackRangeTrigger::Radius(level, false), radius[level][0], 1e-5) << level;
    EXPECT_NEAR(AttackRangeTrigger::Radius(level, true), radius[level][1], 1e-5) << level;
  }
  // The rich start gives weapon level 2.
  Load(AttackStage("", R"(, "TextMode": true)"));
  RunFrames(1);
  // Held by reference, so the reads below see what each frame has changed in the same collider.
  const auto& range = Get<engine::CapsuleCollider>("Player/Range");
  EXPECT_NEAR(range.Radius(), 2.1f, 1e-5);
  EXPECT_NEAR(range.Center().y, 1.1f, 1e-5);
  // A new level alone leaves the radius at level 2's 2.1. It must not resize the range until the
  // buff changes.
  Game().weaponLevel = 1;
  RunFrames(1);
  EXPECT_NEAR(range.Radius(), 2.1f, 1e-5);
  Game().isBuffActive = true;
  RunFrames(1);
  EXPECT_NEAR(range.Radius(), 2.5f, 1e-5);
  EXPECT_NEAR(range.Center().y, 0.8f, 1e-5);
  // The end of the buff reads the level afresh: 1.5 + 0.3 = 1.8 for level 1. The centre stays at
  // the height the buff gave it and does not go back to 1.1.
  Game().isBuffActive = false;
  RunFrames(1);
  EXPECT_NEAR(range.Radius(), 1.8f, 1e-5);
  EXPECT_NEAR(range.Center().y, 0.8f, 1e-5);
}

// The player faces +x, so its right is -z.
const std::string kThreeTufts = Tuft("Left", "[0, 0, 1]") + Tuft("Front", "[1, 0, 0]") + Tuft("Right", "[0, 0, -1]");

// The tufts stand 1 unit away, inside the radius of 1.5, so the first frame registers all three
// and only prepares. AttackInProgress is already true then, while isAttacking waits for the swing
// in the second frame.
TEST_F(PlayerAttackTest, AnAttackPreparesOneFrameSwingsAndHitsEveryTuftFromRightToLeft) {
  Load(AttackStage(kThreeTufts));
  RunFrames(1);
  ASSERT_EQ(RegisteredNames().size(), 3u);
  EXPECT_TRUE(Attack().AttackInProgress());
  EXPECT_FALSE(Attack().isAttacking);
  EXPECT_EQ(StartsOf("swing"), 0);

  RunFrames(1);
  EXPECT_TRUE(Attack().isAttacking);
  EXPECT_TRUE(Get<engine::Animator>("Player").IsInState("Attack"));
  EXPECT_EQ(StartsOf("swing"), 1);
  // The right is -z, so the order runs from z = -1 over 0 to 1, the reverse of the order in which
  // the stage lists the tufts.
  std::vector<std::string> order;
  for (const auto& target : Attack().TargetsFromRightToLeft()) order.push_back(target->Name());
  EXPECT_THAT(order, ElementsAre("Right", "Front", "Left"));

  ASSERT_TRUE(RunUntilHeard("grass"));
  // Each tuft sounds, but the impact as a whole vibrates once, for 5 ms. Half of the 0.3 s clip is
  // 4.5 frames, which is why the impact is awaited by its sound and not by a frame count.
  EXPECT_EQ(StartsOf("grass"), 3);
  ASSERT_EQ(Vibrations().size(), 1u);
  EXPECT_EQ(Vibrations()[0].milliseconds, 5);
  // The cut lands 0.05 s after the impact: not one frame later, but two.
  RunFrames(1);
  // One frame is 0.033 s, short of the 0.05 s delay; the second brings it to 0.067 s and the
  // damage lands.
  EXPECT_EQ(Get<Grass>("Front").health, 2);
  RunFrames(1);
  for (const char* tuft : {"Left", "Front", "Right"}) EXPECT_EQ(Get<Grass>(tuft).health, 1) << tuft;

  // The clip's end frees the attack; the next swing needs its own frame of
  // preparation.
  while (Attack().isAttacking) RunFrames(1);
  EXPECT_FALSE(Attack().AttackInProgress());
  RunFrames(1);
  EXPECT_TRUE(Attack().AttackInProgress());
  EXPECT_FALSE(Attack().isAttacking);
  RunFrames(1);
  EXPECT_EQ(StartsOf("swing"), 2);
}

// The found-item animation and the buff's run play over whatever the
// character does; a swing they cut short must not leave it unable to swing.
TEST_F(PlayerAttackTest, AStatePlayedOverASwingEndsItAndTheNextSwingComes) {
  // Lambdas without captures convert to plain function pointers, so both cases fit one table. The
  // found item is ended at once, so that the player is no longer holding it up when the frames run
  // on.
  const std::vector<std::pair<const char*, void (*)(PlayerMovement&)>> interruptions = {
      {"found item", [](PlayerMovement& movement) {
         movement.PlayFoundMoneybagAnimation(1);
         movement.EndFoundMoneybagAnimation();
       }},
      {"buff", [](PlayerMovement& movement) { movement.PlayBuffAnimation(); }},
  };
  for (const auto& [name, interrupt] : interruptions) {
    SCOPED_TRACE(name);
    Load(AttackStage(kThreeTufts, "", R"(, {"type": "PlayerMovement"})"));
    // One frame prepares, the next swings, so the interruption falls early in the clip, well
    // before its OnAttackEnd event.
    RunFrames(2);
    ASSERT_TRUE(Attack().isAttacking);
    interrupt(Get<PlayerMovement>("Player"));
    // Checked before another frame runs: the interrupted clip will not reach its end event, so the
    // call that plays the other state has to clear the flag itself.
    EXPECT_FALSE(Attack().isAttacking);
    // Counted anew for each case, so swings of the case before do not matter. Three frames leave
    // room for one preparation and one swing, but not for a second swing, since a clip takes nine.
    const int swings = StartsOf("swing");
    RunFrames(3);
    EXPECT_EQ(StartsOf("swing"), swings + 1);
  }
}

TEST_F(PlayerAttackTest, ARockHeadingTheListGetsTheOreSwingWhichHitsOnlyRocks) {
  Load(AttackStage(kHarvestables));
  RunFrames(1);
  // The player stays at the origin, 10 units from everything, so the list holds exactly what the
  // test adds and in that order. Adding the rock a second time must neither double it nor move it.
  PlayerAttack& attack = Attack();
  attack.AddToAttackRange(Find("Rock"));
  attack.AddToAttackRange(Find("Low"));
  attack.AddToAttackRange(Find("Rock"));
  ASSERT_THAT(RegisteredNames(), ElementsAre("Rock", "Low"));
  ASSERT_TRUE(RunUntilHeard("ore"));
  EXPECT_TRUE(Get<engine::Animator>("Player").IsInState("AttackOre"));
  // A rock starts with 5 and has lost its point in the very frame of the sound, without the delay
  // that grass has.
  EXPECT_EQ(Get<Ore>("Rock").Health(), 4);
  EXPECT_EQ(StartsOf("swing"), 0);
  // Three frames are longer than the 0.05 s a cut would take to land, so an unharmed tuft was
  // really left out and is not just late.
  RunSeconds(0.1);
  EXPECT_EQ(Get<Grass>("Low").health, 2);
  EXPECT_EQ(StartsOf("grass"), 0);

  // With the rock gone the tuft heads the list, so the next attack is the ordinary swing with its
  // own sound.
  attack.RemoveFromAttackRange(Find("Rock"));
  ASSERT_TRUE(RunUntilHeard("grass"));
  EXPECT_EQ(StartsOf("swing"), 1);
  EXPECT_EQ(Get<Ore>("Rock").Health(), 4);
}

TEST_F(PlayerAttackTest, TheBuffHitsWithoutSwingingAboutEveryTenthOfASecondButNeverAtARockFirst) {
  Load(AttackStage(kHarvestables));
  RunFrames(1);
  Game().isBuffActive = true;
  Attack().AddToAttackRange(Find("Tree"));
  std::vector<int> hitFrames;
  for (int frame = 0; frame < 30; ++frame) {
    // Read before the frame, so that a loss is credited to the frame that caused it.
    const int before = Get<Tree>("Tree").Health();
    RunFrames(1);
    if (Get<Tree>("Tree").Health() < before) hitFrames.push_back(frame);
  }
  // Even at the widest gap allowed below, hits in frames 0, 5, 10, 15, 20 and 25 would make six.
  // The hit in frame 0 shows that the buff needs no frame of preparation.
  ASSERT_GE(hitFrames.size(), 5u);
  EXPECT_EQ(hitFrames[0], 0);
  for (std::size_t i = 1; i < hitFrames.size(); ++i) {
    const int gap = hitFrames[i] - hitFrames[i - 1];
    EXPECT_GE(gap, 3);  // 0.1 s
    EXPECT_LE(gap, 5);  // and the frames it takes to see the flags cleared
  }
  EXPECT_EQ(StartsOf("swing"), 0);
  EXPECT_TRUE(Get<engine::Animator>("Player").IsInState("Idle"));

  // The pause lets the last buff hit run out before the list is built anew with the rock at its
  // head. From then on neither rock nor tree may lose health for a whole second, although the tree
  // could be hit if it came first.
  Attack().RemoveFromAttackRange(Find("Tree"));
  RunSeconds(0.2);
  Attack().AddToAttackRange(Find("Rock"));
  Attack().AddToAttackRange(Find("Tree"));
  const int health = Get<Tree>("Tree").Health();
  RunSeconds(1);
  EXPECT_EQ(Get<Tree>("Tree").Health(), health);
  EXPECT_EQ(Get<Ore>("Rock").Health(), 5);
}

TEST_F(PlayerAttackTest, AFullBagStopsNewAttacksButNotOneUnderWay) {
  Load(AttackStage(kThreeTufts));
  RunFrames(1);
  ASSERT_TRUE(Attack().AttackInProgress());
  // Filled during the frame of preparation: the swing does not come.
  FillTheBag();
  RunFrames(1);
  EXPECT_FALSE(Attack().AttackInProgress());
  EXPECT_FALSE(Attack().isAttacking);
  RunSeconds(1);
  EXPECT_EQ(StartsOf("swing"), 0);

  // One piece less makes room again; the two frames are the preparation and the swing. Filling the
  // bag after that must not hold back the impact.
  Game().DecreasePieceCount(PieceType::Block);
  RunFrames(2);
  ASSERT_TRUE(Attack().isAttacking);
  FillTheBag();
  EXPECT_TRUE(RunUntilHeard("grass"));
}

TEST_F(PlayerAttackTest, AnImpactHarmsOnlyWhatItMayAndGrassAndBlocksByTheWeapon) {
  // Tall has enough health to measure two strong hits, while Stub has 1 and dies of the blow
  // below, so it stands in the list as grass already cut.
  Load(AttackStage(kHarvestables + Tuft("Tall", "[10, 0, 2]", 0, 20) + Tuft("Stub", "[10, 0, 3]", 0, 1)));
  RunFrames(1);
  PlayerAttack& attack = Attack();
  attack.isAttacking = true;  // no swing of its own in the way
  Game().weaponLevel = 2;
  Get<Grass>("Stub").TakeDamage(1, 0);
  ASSERT_TRUE(Get<Grass>("Stub").die);
  for (const char* name : {"Tall", "High", "Stub", "Rock", "Tree", "Crate/Hit", "Loose"}) {
    attack.AddToAttackRange(Find(name));
  }
  Get<Grass>("High").limitLevel = 3;  // let in, but beyond this weapon
  // Called directly in place of the clip's event. Rocks answer to HitOre, so this one keeps its 5,
  // and "Loose" has no block to harm and must simply be passed over.
  attack.Hit();
  RunFrames(1);
  EXPECT_EQ(Get<Grass>("Tall").health, 20);
  EXPECT_EQ(Get<Tree>("Tree").Health(), 49);  // one point whatever the weapon
  RunFrames(1);
  // Level 2 takes 4 from grass and blocks alike: 20 to 16 and 10 to 6. They lose it a frame later
  // than the tree, and Tall is the only tuft that may be cut, hence the single grass sound.
  EXPECT_EQ(Get<Grass>("Tall").health, 16);
  EXPECT_EQ(Get<Block>("Crate").health, 6);
  EXPECT_EQ(Get<Grass>("High").health, 2);
  EXPECT_EQ(Get<Ore>("Rock").Health(), 5);
  EXPECT_EQ(StartsOf("grass"), 1);
  EXPECT_EQ(StartsOf("ore"), 0);
  EXPECT_EQ(Vibrations().size(), 1u);

  // A weapon beyond the damage table hits as hard as its last entry; with
  // vibration switched off, past the cooldown, the hit does not vibrate.
  AudioManager::Instance()->vibrate = 0;
  RunSeconds(0.5);
  Game().weaponLevel = 7;
  attack.Hit();
  RunFrames(2);
  // The last entry of the table takes 8: 16 to 8 for the grass, 6 to -2 for the crate. A block's
  // health is not held at zero.
  EXPECT_EQ(Get<Grass>("Tall").health, 8);
  EXPECT_EQ(Get<Block>("Crate").health, -2);
  EXPECT_EQ(Vibrations().size(), 1u);
}

TEST_F(PlayerAttackTest, TargetsThatAreDestroyedOrHiddenLeaveTheListAtTheNextFrame) {
  Load(AttackStage(kHarvestables));
  RunFrames(1);
  PlayerAttack& attack = Attack();
  attack.isAttacking = true;
  for (const char* name : {"Low", "High", "Tree"}) attack.AddToAttackRange(Find(name));
  // The stone was never added; removing it must leave the list as it is.
  attack.RemoveFromAttackRange(Find("Stone"));
  engine_.GetScene().Destroy(Find("Low"));
  Find("High").SetActive(false);
  RunFrames(1);
  EXPECT_THAT(RegisteredNames(), ElementsAre("Tree"));
}

TEST_F(PlayerAttackTest, OnlyTheWeaponOfTheCurrentLevelShowsEvenWithFewerEffectsThanWeapons) {
  std::string stage = AttackStage(R"(, {"name": "Axe0"}, {"name": "Axe1"}, {"name": "Axe2"}, {"name": "Glow0"})");
  // 24 is the length of the text being replaced and has to change with it. If AttackStage no
  // longer contains that text, find returns npos and replace throws, so the test cannot pass on an
  // unchanged stage.
  stage.replace(stage.find(R"({"type": "PlayerAttack"})"), 24,
                R"({"type": "PlayerAttack", "axes": ["Axe0", "Axe1", "Axe2"], "axeEffects": ["Glow0"]})");
  Load(stage);
  RunFrames(1);
  EXPECT_TRUE(Find("Axe0").ActiveSelf());
  EXPECT_TRUE(Find("Glow0").ActiveSelf());
  // Level 1 has a model but no effect. The old effect must go out, and the missing one must not be
  // looked up past the end of its list.
  Game().weaponLevel = 1;
  RunFrames(1);
  EXPECT_FALSE(Find("Axe0").ActiveSelf());
  EXPECT_TRUE(Find("Axe1").ActiveSelf());
  EXPECT_FALSE(Find("Axe2").ActiveSelf());
  EXPECT_FALSE(Find("Glow0").ActiveSelf());
}

// The effects belong to the models: one past the last model is no weapon's.
TEST_F(PlayerAttackTest, AnEffectBeyondTheLastWeaponIsLeftAsTheStageHasIt) {
  std::string stage = AttackStage(
      R"(, {"name": "Axe0"}, {"name": "Axe1"}, {"name": "Glow0"}, {"name": "Glow1"}, {"name": "Spare", "active": false})");
  stage.replace(stage.find(R"({"type": "PlayerAttack"})"), 24,
                R"({"type": "PlayerAttack", "axes": ["Axe0", "Axe1"], "axeEffects": ["Glow0", "Glow1", "Spare"]})");
  Load(stage);
  RunFrames(1);
  // Level 2 lies past both models, so none is shown. Spare sits at index 2 of the effects and
  // would light up if the level alone picked the effect.
  Game().weaponLevel = 2;
  RunFrames(1);
  for (const char* name : {"Axe0", "Axe1", "Glow0", "Glow1", "Spare"}) EXPECT_FALSE(Find(name).ActiveSelf()) << name;
}

TEST_F(PlayerAttackTest, APlayerHarvestsTreesAndBlocksThatItsRangeReaches) {
  std::string stage = AttackStage(kHarvestables);
  Load(stage);
  RunFrames(1);
  // Both go before the player arrives: a rock at the head of the list would call for the ore
  // swing, which harms neither trees nor blocks.
  engine_.GetScene().Destroy(Find("Low"));
  engine_.GetScene().Destroy(Find("Rock"));
  PlayerPlace().SetPosition({10, 0, 0});
  // Nothing is added by hand here, so trigger, list, clip events and damage must work together.
  // Tree and crate stand within 1 unit of the player; the checks ask for a loss, not for an exact
  // number of swings.
  RunSeconds(2);
  EXPECT_LT(Get<Tree>("Tree").Health(), 50);
  EXPECT_LT(Get<Block>("Crate").health, 10);
}

}  // namespace
}  // namespace game::testing
