/*
 * Hits blocks with direct TakeDamage() calls and checks how they flatten, die and throw fragments
 * and pieces, and how a Blocks group turns at its start and goes once its blocks are gone. Stage
 * text from BlockObject() and GroupOf() is loaded by Start(), and the tests then reach blocks by
 * their path in the group. Damage without delay shows at once, so counts and velocities are read
 * before the next frame; removal takes frames, so those checks step the game first. Throws depend
 * on chance and are tested over many blocks.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/GameStage.h"
#include "player/SmallBlock.h"
#include "world/Block.h"
#include "world/Blocks.h"

namespace game::testing {
namespace {

// Has to match the _BaseColor of "stone" in the templates below. A fragment is compared with it to
// show that it took on the colour of the block it came from.
const engine::Color kStone{0.5f, 0.4f, 0.3f, 1};

// The piece template says Wood: a block's pieces must come out as Block.
const std::string kTemplates = R"("assets": {"materials": {"stone": {"colors": {"_BaseColor": [0.5, 0.4, 0.3, 1]}}}},
  "templates": [
    {"name": "Leaf", "tag": "Piece", "components": [
      {"type": "SphereCollider", "radius": 0.1}, {"type": "RigidBody"}, {"type": "SmallBlock", "pieceType": "Wood"}]},
    {"name": "Chip", "tag": "Fragment", "components": [
      {"type": "SphereCollider", "radius": 0.1}, {"type": "RigidBody"}, {"type": "MeshRenderer"}]}], )";

const std::string kPlayer = R"({"name": "Player", "tag": "Player", "position": [4, 0, 0]})";

// A block as a stage builds one: the shape that flattens, its top plane and
// the tagged child that the attack finds.
std::string BlockObject(int index, int maxHealth) {
  const std::string name = "B" + std::to_string(index);
  // The ids end in the block's name, as in "#topB0" and "#shapeB0", so that several blocks in one
  // stage refer to their own children. Blocks stand 2 apart along z, which puts B3 at z = 6. The
  // closing quote of each reference comes from the next raw string.
  return R"({"name": ")" + name + R"(", "tag": "Block", "position": [0, 0, )" + std::to_string(index * 2) +
         R"(], "components": [{"type": "Block", "maxHealth": )" + std::to_string(maxHealth) + R"(, "TopPlane": "#top)" +
         name + R"(", "rendererObject": "#shape)" + name + R"(", "transformObject": "#shape)" + name +
         R"(", "smallBlockPrefab": "Leaf", "hitFragmentPrefab": "Chip"}], "children": [
      {"name": "Shape", "id": "shape)" +
         name + R"(", "scale": [1.5, 1, 1.5], "components": [{"type": "MeshRenderer", "material": "stone"}]},
      {"name": "Top", "id": "top)" +
         name + R"(", "active": false},
      {"name": "Hit", "tag": "Block", "components": [{"type": "BoxCollider", "isTrigger": true}]}]})";
}

std::string GroupOf(int blocks, int maxHealth) {
  std::string group = R"({"name": "Group", "components": [{"type": "Blocks"}], "children": [)";
  for (int i = 0; i < blocks; ++i) group += (i > 0 ? "," : "") + BlockObject(i, maxHealth);
  return group + "]}";
}

class BlockTest : public GameStageTest {
 protected:
  // Takes objects without the surrounding brackets, so a test can join the player, groups and
  // extra text with commas. The one frame lets the group and its blocks set themselves up.
  void Start(const std::string& objects) {
    Load(GameStage("[" + objects + "]", kTemplates));
    RunFrames(1);
  }
  Block& BlockAt(int index) { return Get<Block>("Group/B" + std::to_string(index)); }
  engine::Transform& ShapeOf(int index) { return Find("Group/B" + std::to_string(index) + "/Shape").GetTransform(); }
  bool TopShown(int index) { return Find("Group/B" + std::to_string(index) + "/Top").ActiveSelf(); }
  // Asks the scene by path and accepts a null answer, which is what the tests for removed objects
  // need.
  bool Exists(const std::string& path) { return engine_.GetScene().FindByPath(path) != nullptr; }
  std::vector<engine::SceneObject*> Tagged(const char* tag) { return engine_.GetScene().FindAllWithTag(tag); }
};

// A run of hits on a fresh block with 2 health, followed by the state it must be in right after
// the last of them.
struct LookCase {
  std::vector<int> hits;
  int health;
  float scaleY;
  float heightY;
  bool topShown;
  bool dies;
};

TEST_F(BlockTest, ABlockFlattensByHealthAndGoesAFifthOfASecondAfterItsLastHit) {
  // Two single hits go 2, 1, 0 and flatten the shape to 0.4 and then 0.2. One hit of 4 gives 2 - 4
  // = -2, where the height is the full 1.0 although the block dies and its top is hidden. A hit of
  // 0 changes nothing.
  const LookCase cases[] = {
      {{}, 2, 1.0f, 1.5f, true, false},  {{1}, 1, 0.4f, 1.2f, false, false}, {{1, 1}, 0, 0.2f, 1.1f, false, true},
      {{2}, 0, 0.2f, 1.1f, false, true}, {{4}, -2, 1.0f, 1.5f, false, true}, {{0}, 2, 1.0f, 1.5f, true, false},
  };
  for (const LookCase& expected : cases) {
    const std::string label = ::testing::PrintToString(expected.hits);
    Start(kPlayer + "," + GroupOf(1, 2));
    for (int damage : expected.hits) BlockAt(0).TakeDamage(damage, 0);
    EXPECT_EQ(BlockAt(0).health, expected.health) << label;
    EXPECT_FLOAT_EQ(ShapeOf(0).LocalScale().y, expected.scaleY) << label;
    EXPECT_FLOAT_EQ(ShapeOf(0).LocalScale().x, 1.5f) << label;
    // The bottom of the shape stays at height 1 while it flattens, so its centre is 1 plus half
    // the scale: 1.5 for 1.0, 1.2 for 0.4 and 1.1 for 0.2.
    EXPECT_FLOAT_EQ(ShapeOf(0).Position().y, expected.heightY) << label;
    EXPECT_FLOAT_EQ(ShapeOf(0).Position().z, 0) << label;
    EXPECT_EQ(TopShown(0), expected.topShown) << label;
    EXPECT_EQ(BlockAt(0).die, expected.dies) << label;
    // A fifth of a second is six frames of 1/30 s, so a dying block is still there after five and
    // gone after the sixth.
    RunFrames(5);
    EXPECT_TRUE(Exists("Group/B0")) << label;
    RunFrames(1);
    EXPECT_EQ(Exists("Group/B0"), !expected.dies) << label;
  }
}

TEST_F(BlockTest, DelayedDamageLandsLaterAndNothingLandsOnADeadBlock) {
  Start(kPlayer + "," + GroupOf(2, 2));
  // 0.05 s is one and a half frames: nothing has landed after the first frame, and the hit is in
  // after the second.
  BlockAt(0).TakeDamage(1, 0.05f);
  RunFrames(1);
  EXPECT_EQ(BlockAt(0).health, 2);
  RunFrames(1);
  EXPECT_EQ(BlockAt(0).health, 1);

  BlockAt(1).TakeDamage(1, 0.05f);
  // The lethal hit overtakes the delayed one and leaves 0 health. If the pending hit still landed,
  // the health would end at -1.
  BlockAt(1).TakeDamage(2, 0);
  RunFrames(2);
  EXPECT_EQ(BlockAt(1).health, 0);
}

// Health and damage stop at the ends of int: a block already far below
// zero stays there, and one healed by a negative hit stops at the top.
TEST_F(BlockTest, HealthSaturatesInsteadOfWrapping) {
  Start(kPlayer + "," + GroupOf(2, 2));
  // Already at the lowest int, so taking off 1 more would overflow. Further down, 2 minus INT_MIN
  // would be past INT_MAX and has to stop there.
  BlockAt(0).health = INT_MIN;
  BlockAt(0).TakeDamage(1, 0);
  EXPECT_EQ(BlockAt(0).health, INT_MIN);
  EXPECT_TRUE(BlockAt(0).die);
  BlockAt(1).TakeDamage(INT_MIN, 0);
  EXPECT_EQ(BlockAt(1).health, INT_MAX);
  EXPECT_FALSE(BlockAt(1).die);
}

// One roll per hit decides both throws: a standing block gives a piece only
// with a fragment, the lethal hit both or neither.
TEST_F(BlockTest, OneRollDecidesTheFragmentAndThePieceOfAHit) {
  // 60 blocks with 3 hits give 180 rolls, enough for both outcomes to turn up. With 3 health the
  // first two hits leave a block standing and the third kills it.
  constexpr int kBlocks = 60;
  Start(kPlayer + "," + GroupOf(kBlocks, 3));
  int fragmentOnly = 0;
  int lethalPairs = 0;
  engine::Vector3 fragmentPush;
  int fragments = 0;
  for (int hit = 0; hit < 3; ++hit) {
    for (int i = 0; i < kBlocks; ++i) {
      // Comparing the counts around a single hit ties a new object to that hit. The code below
      // also relies on the newest object being the last in the tagged list.
      const std::size_t fragmentsBefore = Tagged("Fragment").size();
      const std::size_t piecesBefore = Tagged("Piece").size();
      // The fragment leaves before the block flattens, the piece after.
      const engine::Vector3 shapeBefore = ShapeOf(i).Position();
      BlockAt(i).TakeDamage(1, 0);
      const auto newFragments = Tagged("Fragment");
      const auto newPieces = Tagged("Piece");
      const std::size_t fragmentCount = newFragments.size() - fragmentsBefore;
      const std::size_t pieceCount = newPieces.size() - piecesBefore;
      ASSERT_LE(fragmentCount, 1u);
      ASSERT_LE(pieceCount, 1u);
      const bool lethal = hit == 2;
      if (lethal) {
        EXPECT_EQ(pieceCount, fragmentCount);
        lethalPairs += static_cast<int>(pieceCount);
      } else {
        EXPECT_LE(pieceCount, fragmentCount);
        fragmentOnly += static_cast<int>(fragmentCount - pieceCount);
      }
      if (fragmentCount == 1) {
        const engine::SceneObject& fragment = *newFragments.back();
        // A fragment starts half a unit above the shape's centre, shifted at random by up to 0.3;
        // the small extra allows for rounding.
        EXPECT_LE(
            engine::Vector3::Distance(fragment.GetTransform().Position(), shapeBefore + engine::Vector3{0, 0.5f, 0}),
            0.3f + 1e-5f);
        EXPECT_EQ(fragment.GetComponent<engine::MeshRenderer>()->SharedMaterial()->MainColor(), kStone);
        // Read before a frame has run, so gravity has not yet changed the push.
        fragmentPush += fragment.GetComponent<engine::RigidBody>()->Velocity();
        ++fragments;
      }
      if (pieceCount == 1) {
        const engine::SceneObject& piece = *newPieces.back();
        const engine::Vector3 spawn = ShapeOf(i).Position() + engine::Vector3{0, 0.3f, 0};
        EXPECT_LT(engine::Vector3::Distance(piece.GetTransform().Position(), spawn), 1e-5f);
        EXPECT_EQ(piece.GetComponent<SmallBlock>()->pieceType, PieceType::Block);
        // The throw is a fixed 1.5 upwards plus 8 along a direction. With the upward part removed
        // the length must be 8, and the angle is measured flat on the ground, up to 45 degrees to
        // either side of the player.
        const engine::Vector3 along = piece.GetComponent<engine::RigidBody>()->Velocity() - engine::Vector3{0, 1.5f, 0};
        EXPECT_NEAR(along.Length(), 8, 1e-4f);
        const engine::Vector3 towardsPlayer = Find("Player").GetTransform().Position() - spawn;
        EXPECT_LE(engine::Vector3::Angle({along.x, 0, along.z}, {towardsPlayer.x, 0, towardsPlayer.z}), 45.01f);
      }
    }
    // Dying blocks last six frames, so one frame between rounds leaves them in place to be looked
    // at.
    RunFrames(1);
  }
  // Without at least one of each outcome, the comparisons in the loop would hold without having
  // shown anything.
  EXPECT_GT(fragmentOnly, 0);
  EXPECT_GT(lethalPairs, 0);
  // Up by 3 to 5 and away from the player's right by 1 to 2, give or take
  // a random 1.2.
  ASSERT_GT(fragments, 20);
  // The random part evens out over the fragments, so the mean should lie near the middle of each
  // range: 4 for 3 to 5 upwards and -1.5 for 1 to 2 sideways.
  const engine::Vector3 mean = fragmentPush / static_cast<float>(fragments);
  EXPECT_NEAR(mean.y, 4, 0.5f);
  EXPECT_NEAR(mean.x, -1.5f, 0.5f);
}

TEST_F(BlockTest, WithoutAPlayerBlocksStillBreakButThrowNothing) {
  Start(GroupOf(20, 2));
  // Twenty lethal hits, so that finding no throw at all is not mere luck.
  for (int i = 0; i < 20; ++i) BlockAt(i).TakeDamage(2, 0);
  EXPECT_TRUE(Tagged("Fragment").empty());
  EXPECT_TRUE(Tagged("Piece").empty());
  EXPECT_FLOAT_EQ(ShapeOf(19).Position().y, 1.1f);
  RunFrames(6);
  EXPECT_FALSE(Exists("Group/B0"));
}

TEST_F(BlockTest, AGroupLivesWhileAnyDirectChildIsTaggedBlock) {
  // "Empty" has its tagged object one level too deep and goes at the start; "Resting" keeps its
  // place because an inactive child still counts.
  Start(kPlayer + "," + GroupOf(2, 1) + R"(,
    {"name": "Empty", "components": [{"type": "Blocks"}], "children": [
      {"name": "Plain", "children": [{"name": "Deep", "tag": "Block"}]}]},
    {"name": "Resting", "components": [{"type": "Blocks"}], "children": [
      {"name": "Hidden", "tag": "Block", "active": false}]})");
  EXPECT_FALSE(Exists("Empty"));
  EXPECT_TRUE(Exists("Resting"));
  BlockAt(0).TakeDamage(1, 0);
  RunFrames(6);
  EXPECT_FALSE(Exists("Group/B0"));
  BlockAt(1).TakeDamage(1, 0);
  RunFrames(6);
  EXPECT_FALSE(Exists("Group/B1"));
  // The group notices the loss of its last block a frame late, so it is still there now and gone
  // after one more frame.
  EXPECT_TRUE(Exists("Group"));
  RunFrames(1);
  EXPECT_FALSE(Exists("Group"));
  EXPECT_TRUE(Exists("Resting"));
}

TEST_F(BlockTest, AGroupStartsSquareOrTurnedAQuarterKeepingItsTilt) {
  std::string groups;
  for (int i = 0; i < 16; ++i) {
    // The yaw of 37 fits neither allowed result, so it has to be replaced, while the tilt of 10
    // must stay. The tagged child keeps the group from removing itself.
    groups +=
        (i > 0 ? "," : "") + std::string(R"({"name": "G)") + std::to_string(i) +
        R"(", "rotation": [10, 37, 0], "components": [{"type": "Blocks"}], "children": [{"name": "B", "tag": "Block"}]})";
  }
  Start(groups);
  std::vector<float> yaws;
  for (int i = 0; i < 16; ++i) {
    const engine::Vector3 angles = Find("G" + std::to_string(i)).GetTransform().EulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-3f);
    EXPECT_NEAR(angles.z, 0, 1e-3f);
    // Rounding takes out the small error of the angle conversion, so the values can be compared
    // exactly with 0 and 90.
    yaws.push_back(std::round(angles.y));
  }
  EXPECT_THAT(yaws, ::testing::Each(::testing::AnyOf(0.0f, 90.0f)));
  EXPECT_THAT(yaws, ::testing::Contains(0.0f));
  EXPECT_THAT(yaws, ::testing::Contains(90.0f));
}

}  // namespace
}  // namespace game::testing
