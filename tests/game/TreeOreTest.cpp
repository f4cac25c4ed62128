/*
 * Checks the rock and tree nodes that wear down when hit, throw pieces towards the player, run out
 * of health and regrow. Stages are assembled from shared JSON text that some tests edit before
 * loading, to raise health or remove parts. Hits are made directly through TakeDamage, and their
 * immediate effects are read before another frame runs, while regrowth, sway and effects are
 * followed frame by frame. Many checks therefore depend on exact frame counts, at 30 frames to the
 * second.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Trigonometry.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/GameStage.h"
#include "world/Ore.h"
#include "world/Tree.h"

namespace game::testing {
namespace {

// The thrown pieces are found by the tag given here, so the counts below depend on it.
const std::string kAssetsAndPiece = R"("assets": {"meshes": {
    "whole": {"primitive": "box", "size": [1, 1, 1]},
    "worn": {"primitive": "box", "size": [1, 0.7, 1]},
    "stump": {"primitive": "box", "size": [1, 0.4, 1]}}},
  "templates": [{"name": "Piece", "tag": "Piece", "components": [
    {"type": "SphereCollider", "radius": 0.1}, {"type": "RigidBody"}]}], )";

// A rock and a tree with three wear stages each, the player off to one side.
const std::string kNodes = R"(
  {"name": "Player", "tag": "Player", "position": [3, 0, 4]},
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Cooldown", "id": "cooldown", "components": [{"type": "ElementRect"}, {"type": "Image"}]}]},
  {"name": "Rock", "tag": "Ore", "position": [0, 0, 0], "components": [
    {"type": "MeshFilter", "mesh": "whole"},
    {"type": "Ore", "cooldownImage": "#cooldown", "spwnParticle": "#spawnFx", "hitParticle": "#rockHitFx",
     "smallBlockPrefab": "Piece", "oreMeshes": ["whole", "worn", "stump"]}], "children": [
    {"name": "SpawnFx", "id": "spawnFx", "components": [
      {"type": "ParticleEffect", "looping": true, "playOnActivate": false}]},
    {"name": "HitFx", "id": "rockHitFx", "active": false, "components": [{"type": "ParticleEffect"}]}]},
  {"name": "Tree", "tag": "Tree", "position": [-6, 0, 0], "rotation": [0, 30, 0], "components": [
    {"type": "MeshFilter", "mesh": "whole"},
    {"type": "Tree", "hitParticle": "#treeHitFx", "smallBlockPrefab": "Piece",
     "treeMeshes": ["whole", "worn", "stump"]}], "children": [
    {"name": "HitFx", "id": "treeHitFx", "active": false, "components": [{"type": "ParticleEffect"}]}]}
)";

class TreeOreTest : public GameStageTest {
 protected:
  // Takes the object list without its brackets, so a test can append to it or cut from it as plain
  // text.
  void Start(const std::string& objects = kNodes) {
    Load(GameStage("[" + objects + "]", kAssetsAndPiece));
    RunFrames(1);
  }
  Ore& Rock() { return Get<Ore>("Rock"); }
  Tree& TreeNode() { return Get<Tree>("Tree"); }
  int Pieces() { return static_cast<int>(engine_.GetScene().FindAllWithTag("Piece").size()); }

  // Which wear stage the node's mesh shows.
  int ShownStage(const std::string& path, const RegrowingHarvestable::MeshList& meshes) {
    // Compares the mesh itself with the list's entries and returns the first match, or -1 when the
    // shown mesh is not in the list.
    const auto& shown = Get<engine::MeshFilter>(path).mesh;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
      if (meshes[i] == shown) return static_cast<int>(i);
    }
    return -1;
  }
  // Records the stage straight after each hit, before the next frame, so a mesh that changed only
  // on a later update would fail the tests.
  template <class Node>
  std::vector<int> StagesOverHits(Node& node, const std::string& path, const RegrowingHarvestable::MeshList& meshes,
                                  int hits) {
    std::vector<int> stages;
    for (int i = 0; i < hits; ++i) {
      node.TakeDamage();
      stages.push_back(ShownStage(path, meshes));
      RunFrames(1);
    }
    return stages;
  }
};

TEST_F(TreeOreTest, WearStagesFollowLostPointsAndStopAtTheLastMesh) {
  Start();
  using ::testing::ElementsAre;
  EXPECT_EQ(ShownStage("Rock", Rock().oreMeshes), 0);
  // The stage equals the health lost, capped at the last index: with 5 health and three meshes,
  // the first hit shows 1, the second shows 2, and the rest stay at 2.
  EXPECT_THAT(StagesOverHits(Rock(), "Rock", Rock().oreMeshes, 5), ElementsAre(1, 2, 2, 2, 2));
  EXPECT_THAT(StagesOverHits(TreeNode(), "Tree", TreeNode().treeMeshes, 5), ElementsAre(1, 2, 2, 2, 2));
  EXPECT_EQ(Rock().Health(), 0);
  EXPECT_EQ(TreeNode().Health(), 0);
}

TEST_F(TreeOreTest, ADepletedNodeIgnoresHitsUntilItRegrows) {
  Start();
  for (int i = 0; i < 5; ++i) Rock().TakeDamage();
  const int thrown = Pieces();
  EXPECT_GE(thrown, 5);  // the fifth hit still throws
  RunFrames(3);
  // A sixth hit must neither push health below zero nor throw another piece.
  Rock().TakeDamage();
  EXPECT_EQ(Rock().health, 0);
  EXPECT_EQ(Pieces(), thrown);
  EXPECT_EQ(ShownStage("Rock", Rock().oreMeshes), 2);
}

TEST_F(TreeOreTest, AnOreRockCountsDownTenSecondsOfFramesAndComesBackWhole) {
  Start();
  engine::ParticleEffect& spawnEffect = Get<engine::ParticleEffect>("Rock/SpawnFx");
  engine::Image& cooldown = Get<engine::Image>("Canvas/Cooldown");
  // The stage turns off the effect's own start on activation, so the rock must have started it.
  // The first hit stops it, long before the rock is depleted.
  EXPECT_TRUE(spawnEffect.IsPlaying());
  EXPECT_FALSE(cooldown.Object().ActiveSelf());
  Rock().TakeDamage();
  EXPECT_FALSE(spawnEffect.IsPlaying());
  for (int i = 0; i < 4; ++i) Rock().TakeDamage();
  // The frame of the hit already counts.
  EXPECT_TRUE(cooldown.Object().ActiveSelf());
  // No frame has run since the last hit, yet one frame of the ten seconds is already taken off: 1
  // - (1/30)/10, about 0.997.
  EXPECT_FLOAT_EQ(cooldown.fillAmount, 1 - kFrameTime / 10);
  // With the frame counted at the hit this makes 150 frames, or 5 s, which is half the cooldown.
  RunFrames(149);
  EXPECT_NEAR(cooldown.fillAmount, 0.5f, 1e-5f);
  // Now 300 frames are counted and the fill is spent, but health returns only on the following
  // frame.
  RunFrames(150);
  EXPECT_EQ(Rock().Health(), 0);
  EXPECT_NEAR(cooldown.fillAmount, 0, 1e-5f);
  // The fill may keep a tiny rounding remainder, while the value shown must be exactly zero.
  EXPECT_EQ(cooldown.ShownFill(), 0);
  RunFrames(1);
  EXPECT_EQ(Rock().Health(), 5);
  EXPECT_FALSE(cooldown.Object().ActiveSelf());
  EXPECT_EQ(ShownStage("Rock", Rock().oreMeshes), 0);
  EXPECT_TRUE(spawnEffect.IsPlaying());
}

TEST_F(TreeOreTest, ATreeRegrowsAfterFiveSecondsButKeepsItsStumpUntilTheNextHit) {
  Start();
  for (int i = 0; i < 5; ++i) TreeNode().TakeDamage();
  // Five seconds are 150 frames, so the tree is still empty after 149 and full after one more.
  RunFrames(149);
  EXPECT_EQ(TreeNode().Health(), 0);
  RunFrames(1);
  EXPECT_EQ(TreeNode().Health(), 5);
  // Unlike the rock, the tree gets its health back without its mesh being reset. The next hit
  // leaves 4 health, one point lost, so the mesh steps from 2 back to 1.
  EXPECT_EQ(ShownStage("Tree", TreeNode().treeMeshes), 2);
  TreeNode().TakeDamage();
  EXPECT_EQ(ShownStage("Tree", TreeNode().treeMeshes), 1);
}

// What differs between the nodes: the height above the node where pieces appear, the largest turn
// away from the player, and the two parts of the launch speed.
struct ThrowCase {
  const char* node;
  float spawnHeight;
  float turnDegrees;
  float forceStrength;
  float upwardStrength;
};

// GoogleTest finds this by name lookup and prints the node's name for a parameter instead of its
// raw bytes.
void PrintTo(const ThrowCase& node, std::ostream* out) { *out << node.node; }

class PieceThrowTest : public TreeOreTest, public ::testing::WithParamInterface<ThrowCase> {};

// Many hits: every hit throws one or two pieces from above the node, each
// along a direction turned at most the node's limit away from the player.
TEST_P(PieceThrowTest, EachHitThrowsOneOrTwoPiecesRoughlyAtThePlayer) {
  const ThrowCase& expected = GetParam();
  std::string objects = kNodes;
  // Raises health to 40 so that none of the 40 hits falls on a depleted node, which would throw
  // nothing.
  for (std::string key : {R"("type": "Ore",)", R"("type": "Tree",)"}) {
    objects.replace(objects.find(key), key.size(), key + R"( "maxHealth": 40,)");
  }
  Start(objects);
  // Fetching the shared base type lets one test body serve both rock and tree.
  auto& node = Get<RegrowingHarvestable>(expected.node);
  const engine::Vector3 spawnPoint =
      Find(expected.node).GetTransform().Position() + engine::Vector3::Up() * expected.spawnHeight;
  const engine::Vector3 towardsPlayer = (Find("Player").GetTransform().Position() - spawnPoint).Normalized();
  std::vector<int> perHit;
  float widestTurn = 0;
  for (int hit = 0; hit < 40; ++hit) {
    const auto before = engine_.GetScene().FindAllWithTag("Piece");
    node.TakeDamage();
    const auto after = engine_.GetScene().FindAllWithTag("Piece");
    perHit.push_back(static_cast<int>(after.size() - before.size()));
    // Relies on the search listing earlier pieces first, so that those past the old count are the
    // new ones.
    for (std::size_t i = before.size(); i < after.size(); ++i) {
      EXPECT_LT(engine::Vector3::Distance(after[i]->GetTransform().Position(), spawnPoint), 1e-5f);
      // Taking off the upward push leaves the aimed part of the velocity. It is read before any
      // frame runs, so gravity has not yet changed it.
      const engine::Vector3 along =
          after[i]->GetComponent<engine::RigidBody>()->Velocity() - engine::Vector3::Up() * expected.upwardStrength;
      EXPECT_NEAR(along.Length(), expected.forceStrength, 1e-4f);
      // The random turn is about the up axis, so the vertical part stays that of the straight line
      // to the player. For the rock that is about -0.158 * 7, or -1.1.
      EXPECT_NEAR(along.y, towardsPlayer.y * expected.forceStrength, 1e-4f);
      // Both directions are flattened so that the angle measures only the turn about the up axis.
      const float turn = engine::Vector3::Angle({along.x, 0, along.z}, {towardsPlayer.x, 0, towardsPlayer.z});
      EXPECT_LE(turn, expected.turnDegrees + 0.01f);
      widestTurn = std::max(widestTurn, turn);
    }
    RunFrames(1);
  }
  EXPECT_THAT(perHit, ::testing::Each(::testing::AnyOf(1, 2)));
  EXPECT_THAT(perHit, ::testing::Contains(1));
  EXPECT_THAT(perHit, ::testing::Contains(2));
  // Guards against a spread that is too narrow: some piece must turn more than 72 degrees for the
  // rock, or 36 for the tree.
  EXPECT_GT(widestTurn, expected.turnDegrees * 0.8f);
}

// The node's name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Nodes, PieceThrowTest,
                         ::testing::Values(ThrowCase{"Rock", 0.8f, 90, 7, 1.8f}, ThrowCase{"Tree", 0.3f, 45, 5, 1.5f}),
                         [](const auto& info) { return std::string(info.param.node); });

TEST_F(TreeOreTest, WithoutAPlayerOrAPieceTemplateHitsStillWearAndDeplete) {
  for (const std::string& cut : {std::string(R"({"name": "Player", "tag": "Player", "position": [3, 0, 4]},)"),
                                 std::string(R"("smallBlockPrefab": "Piece",)")}) {
    std::string objects = kNodes;
    // The piece template is named by both nodes, so the cut repeats until no match is left. Each
    // cut takes its comma along to keep the JSON valid.
    for (std::size_t at = objects.find(cut); at != std::string::npos; at = objects.find(cut))
      objects.erase(at, cut.size());
    Start(objects);
    for (int i = 0; i < 5; ++i) Rock().TakeDamage();
    EXPECT_EQ(Rock().Health(), 0) << cut;
    EXPECT_EQ(ShownStage("Rock", Rock().oreMeshes), 2) << cut;
    EXPECT_EQ(Pieces(), 0) << cut;
    // The rock is back after 300 frames, so this leaves one to spare.
    RunFrames(301);
    EXPECT_EQ(Rock().Health(), 5) << cut;
  }
}

TEST_F(TreeOreTest, ABareTreeWearsAndAnEmptyMeshEntryKeepsTheStageBefore) {
  Start(kNodes + R"(,
    {"name": "Bare", "components": [{"type": "Tree", "treeMeshes": ["whole"]}]},
    {"name": "Gappy", "components": [{"type": "MeshFilter", "mesh": "stump"},
                                     {"type": "Tree", "treeMeshes": ["whole", null, "stump"]}]})");
  Tree& bare = Get<Tree>("Bare");
  Tree& gappy = Get<Tree>("Gappy");
  // The object is authored with the stump mesh, so showing stage 0 proves that the tree sets its
  // first mesh when it starts.
  EXPECT_EQ(ShownStage("Gappy", gappy.treeMeshes), 0);
  bare.TakeDamage();
  gappy.TakeDamage();
  EXPECT_EQ(bare.Health(), 4);
  // One lost point selects the null entry, which must leave the earlier mesh in place; the second
  // hit moves on to the stump.
  EXPECT_EQ(ShownStage("Gappy", gappy.treeMeshes), 0);
  gappy.TakeDamage();
  EXPECT_EQ(ShownStage("Gappy", gappy.treeMeshes), 2);
  // Lets the sway and shake run on a tree with no mesh filter or hit effect.
  RunFrames(10);
}

TEST_F(TreeOreTest, ANodeSwaysAboutItsUpAxisAndAHitShakeTakesOverForAFifthOfASecond) {
  Start();
  const engine::Transform& transform = Find("Tree").GetTransform();
  const engine::Quaternion rest = engine::Quaternion::Euler(0, 30, 0);
  // The expected idle pose: up to 1.2 degrees either way about the up axis, added to the authored
  // turn of 30 degrees. After about 0.7 s it is roughly 1 degree off rest, clear of the 0.5
  // checked below.
  auto sway = [&] {
    const float degrees = 1.2f * engine::Sin(static_cast<float>(engine_.GetTime().Now()) * 1.5f);
    return rest * engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up());
  };
  RunFrames(20);
  EXPECT_LT(engine::Quaternion::Angle(transform.LocalRotation(), sway()), 1e-3f);
  EXPECT_GT(engine::Quaternion::Angle(transform.LocalRotation(), rest), 0.5f);

  TreeNode().TakeDamage();
  // The shake turns about the pose held at the moment of the hit, so that pose is taken before the
  // next frame.
  const engine::Quaternion shakeStart = transform.LocalRotation();
  RunFrames(1);
  // One frame into the shake the angle is 3 * sin(50/30), close to 3 degrees, about the forward
  // axis.
  const engine::Quaternion shaken =
      shakeStart * engine::Quaternion::AngleAxis(3 * engine::Sin(50 * kFrameTime), engine::Vector3::Forward());
  EXPECT_LT(engine::Quaternion::Angle(transform.LocalRotation(), shaken), 1e-3f);
  // Six frames after the hit, 0.2 s, the shake still holds the node; by the eighth it must be back
  // on the sway, which follows the clock and so has moved on meanwhile.
  RunFrames(5);
  EXPECT_GT(engine::Quaternion::Angle(transform.LocalRotation(), sway()), 0.1f);
  RunFrames(2);
  EXPECT_LT(engine::Quaternion::Angle(transform.LocalRotation(), sway()), 1e-3f);
}

TEST_F(TreeOreTest, TheHitEffectShowsForHalfASecond) {
  Start();
  engine::ParticleEffect& effect = Get<engine::ParticleEffect>("Rock/HitFx");
  Rock().TakeDamage();
  EXPECT_TRUE(effect.Object().ActiveSelf());
  EXPECT_TRUE(effect.IsPlaying());
  // Half a second is 15 frames, so the effect is still shown after 14 and hidden on the next.
  RunFrames(14);
  EXPECT_TRUE(effect.Object().ActiveSelf());
  RunFrames(1);
  EXPECT_FALSE(effect.Object().ActiveSelf());
}

}  // namespace
}  // namespace game::testing
