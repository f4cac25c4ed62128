/*
 * Cuts tufts of grass and checks their health, height and shader values, the fragments and pieces
 * they throw, the shake and the disappearance, and at the end the patches that hold tufts. The
 * stage is put together from text parts: a game state with pools, a player and the tufts of the
 * test. Start raises the weapon level only after loading, because the game state comes with the
 * stage. Damage with a delay of 0 takes effect at once, so many checks run no frame.
 */
#include <gmock/gmock.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "world/Grass.h"
#include "world/Grasses.h"

namespace game::testing {
namespace {

using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Le;

const std::string kAssets = R"("assets": {"materials": {"grass": {"floats": {"_CutHeight": 1, "_Highlight": 0}}}},
  "templates": [
    {"name": "Fragment", "id": "fragment", "components": [{"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.1}]},
    {"name": "Leaf", "id": "leaf", "components": [{"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.2}]}
  ], )";

// There is a pool for fragments and one for leaves but none for wood, which a test below relies
// on. The four fragments are the most that one hit throws.
const std::string kGameAndPools = R"(
  {"name": "Game", "components": [{"type": "GameManager"}]},
  {"name": "Pool", "components": [{"type": "ObjectPoolManager", "pools": [
    {"tag": "Fragment", "prefab": "#fragment", "size": 4}, {"tag": "SmallLeaf", "prefab": "#leaf", "size": 2}]}]})";

const std::string kPlayer = R"(, {"name": "Player", "tag": "Player", "position": [0, 0, -5], "rotation": [0, 90, 0]})";

// A tuft at the root, so its place is its own; `fields` continue its Grass.
std::string Tuft(const std::string& name, const std::string& fields = "", const std::string& position = "[0, 0, 0]") {
  // The comma in front joins the tuft to the objects before it. The tuft is its own Parent, found
  // by its id, so it disappears itself when it dies.
  return R"(, {"name": ")" + name + R"(", "id": ")" + name + R"(", "tag": "Grass", "position": )" + position +
         R"(, "components": [{"type": "MeshRenderer", "material": "grass"}, {"type": "Grass", "Parent": "#)" + name +
         R"(", "smallBlockPrefab": "#leaf")" + fields + "}]}";
}

// The part has to occur in the text: if find misses, erase throws std::out_of_range.
std::string Without(std::string text, const std::string& part) { return text.erase(text.find(part), part.size()); }

std::string GrassStage(const std::string& objects, const std::string& player = kPlayer) {
  return GameStage("[" + kGameAndPools + player + objects + "]", kAssets);
}

class GrassTest : public GameStageTest {
 protected:
  // Set up, with a weapon that cuts the default tuft.
  void Start(const std::string& stage) {
    Load(stage);
    RunFrames(1);
    Game().weaponLevel = 1;
  }
  GameManager& Game() { return *GameManager::Instance(); }
  Grass& TuftAt(const std::string& path) { return Get<Grass>(path); }
  engine::MeshRenderer& RendererOf(const std::string& path) { return Get<engine::MeshRenderer>(path); }
  float Height(const std::string& path) { return Find(path).GetTransform().LocalScale().y; }
  std::vector<engine::SceneObject*> Shown(const std::string& name) {
    std::vector<engine::SceneObject*> shown;
    for (engine::SceneObject* root : engine_.GetScene().Roots()) {
      if (root->Name() == name && root->ActiveSelf()) shown.push_back(root);
    }
    return shown;
  }
  static engine::Vector3 Velocity(const engine::SceneObject& object) {
    return object.GetComponent<engine::RigidBody>()->Velocity();
  }
};

TEST(GrassPoolTags, EachPieceKindHasItsPoolAndNothingElseHasOne) {
  EXPECT_EQ(Grass::GetPoolTagByPieceType(PieceType::Block), "SmallLeaf");
  EXPECT_EQ(Grass::GetPoolTagByPieceType(PieceType::Wood), "SmallWood");
  EXPECT_EQ(Grass::GetPoolTagByPieceType(PieceType::Ore), "SmallOre");
  EXPECT_EQ(Grass::GetPoolTagByPieceType(static_cast<PieceType>(3)), "");
}

TEST_F(GrassTest, SetUpGivesFullHealthAYawAJitteredPlaceAndAHeight) {
  std::string tuft = Tuft("Tuft", R"(, "maxHealth": 3, "minHeight": 0.5, "maxHeight": 0.7)", "[2, 0.5, 3]");
  // Replacing zero characters inserts the fields in front of the position. The tilts of 20 and 40
  // degrees are there to be taken away, the scales 2 and 3 to be kept.
  tuft.replace(tuft.find(R"("position")"), 0, R"("rotation": [20, 30, 40], "scale": [2, 1, 3], )");
  Start(GrassStage(tuft));
  const Grass& grass = TuftAt("Tuft");
  EXPECT_EQ(grass.health, 3);
  EXPECT_FALSE(grass.die);
  EXPECT_EQ(grass.rend.Get(), &RendererOf("Tuft"));
  const engine::Transform& transform = Find("Tuft").GetTransform();
  EXPECT_NEAR(transform.EulerAngles().x, 0, 1e-4);
  EXPECT_NEAR(transform.EulerAngles().z, 0, 1e-4);
  EXPECT_NEAR(transform.Position().x, 2, 0.1);
  EXPECT_FLOAT_EQ(transform.Position().y, 0.5f);
  EXPECT_NEAR(transform.Position().z, 3, 0.1);
  EXPECT_NE(transform.Position(), engine::Vector3(2, 0.5, 3));
  EXPECT_FLOAT_EQ(transform.LocalScale().x, 2);
  EXPECT_THAT(transform.LocalScale().y, AllOf(Ge(0.5f), Le(0.7f)));
  EXPECT_FLOAT_EQ(transform.LocalScale().z, 3);
}

// One row of the table: the hits are dealt in order, and the other values are what must hold after
// the last one. height is the y scale of the tuft, while cutHeight and highlight are shader
// values.
struct CutCase {
  const char* name;
  int maxHealth;
  std::vector<int> hits;
  int health;
  float height;
  float cutHeight;
  float highlight;
  bool dead;
};

// Only a health of exactly zero cuts to the stub, which keeps the colouring
// of the cut before; the rest is above or below half of the full health.
TEST_F(GrassTest, EachCutSetsTheHeightAndTheShaderByWhatHealthIsLeft) {
  // clang-format off
  const std::vector<CutCase> cases = {
      {"Two", 2, {1}, 1, 0.4f, 0.4f, 0.3f, false},
      {"TwoTwice", 2, {1, 1}, 0, 0.1f, 0.4f, 0.3f, true},
      {"Four", 4, {1}, 3, 0.6f, 0.6f, 0.1f, false},
      {"FourTwice", 4, {1, 1}, 2, 0.4f, 0.4f, 0.3f, false},
      {"Overkill", 2, {4}, -2, 0.4f, 0.4f, 0.3f, true},
      {"HealedPastTheTop", 2, {INT_MIN}, INT_MAX, 0.6f, 0.6f, 0.1f, false},
  };
  // clang-format on
  std::string tufts;
  for (const CutCase& cut : cases) tufts += Tuft(cut.name, R"(, "maxHealth": )" + std::to_string(cut.maxHealth));
  Start(GrassStage(tufts));
  for (const CutCase& cut : cases) {
    SCOPED_TRACE(cut.name);
    engine::MaterialPropertyBlock block;
    // The colour is set before the cuts to show that they add to the block instead of replacing
    // it.
    block.SetColor("_BaseColor", engine::Color(0.2f, 0.9f, 0.1f, 1));
    RendererOf(cut.name).SetPropertyBlock(block);
    // FourTwice ends at 2 of 4, and exactly half counts as the lower step: 0.4 and 0.3. TwoTwice
    // takes the same step at 1 of 2 and then reaches 0, where only the height changes, to 0.1.
    for (const int damage : cut.hits) TuftAt(cut.name).TakeDamage(damage, 0);
    // Overkill goes to 2 - 4 = -2, so the tuft is dead but not cut to the stub. Taking INT_MIN
    // away from 2 would overflow an int, and the health is held at INT_MAX.
    EXPECT_EQ(TuftAt(cut.name).health, cut.health);
    EXPECT_EQ(TuftAt(cut.name).die, cut.dead);
    EXPECT_FLOAT_EQ(Height(cut.name), cut.height);
    EXPECT_FLOAT_EQ(RendererOf(cut.name).EffectiveFloat("_CutHeight"), cut.cutHeight);
    EXPECT_FLOAT_EQ(RendererOf(cut.name).EffectiveFloat("_Highlight"), cut.highlight);
    EXPECT_EQ(RendererOf(cut.name).EffectiveColor("_BaseColor"), engine::Color(0.2f, 0.9f, 0.1f, 1));
  }
}

TEST_F(GrassTest, TheBuffCutsDownAtOnceWhateverTheDamage) {
  Start(GrassStage(Tuft("Tuft", R"(, "maxHealth": 4)")));
  Game().isBuffActive = true;
  TuftAt("Tuft").TakeDamage(1, 0);
  EXPECT_EQ(TuftAt("Tuft").health, 0);
  EXPECT_TRUE(TuftAt("Tuft").die);
  EXPECT_FLOAT_EQ(Height("Tuft"), 0.1f);
  // A cut to zero leaves the shader alone, and no earlier cut has touched it.
  EXPECT_FLOAT_EQ(RendererOf("Tuft").EffectiveFloat("_CutHeight"), 1);
}

TEST_F(GrassTest, AWeaponBelowTheTuftsLevelChangesNothing) {
  Start(GrassStage(Tuft("Tuft", R"(, "limitLevel": 2)")));
  const engine::Transform& transform = Find("Tuft").GetTransform();
  const engine::Quaternion rotation = transform.Rotation();
  const float height = Height("Tuft");
  TuftAt("Tuft").TakeDamage(5, 0);
  RunFrames(3);
  EXPECT_EQ(TuftAt("Tuft").health, 2);
  EXPECT_FALSE(TuftAt("Tuft").die);
  EXPECT_EQ(transform.Rotation(), rotation);
  EXPECT_EQ(Height("Tuft"), height);
  EXPECT_THAT(Shown("Fragment"), IsEmpty());
}

// The level, the buff and death are looked at when the damage lands.
TEST_F(GrassTest, DelayedDamageIsJudgedWhenItLands) {
  Start(GrassStage(Tuft("Early") + Tuft("Late") + Tuft("Disarmed")));
  TuftAt("Early").TakeDamage(1, 0.05f);
  EXPECT_EQ(TuftAt("Early").health, 2);
  RunFrames(1);
  EXPECT_EQ(TuftAt("Early").health, 2);
  RunFrames(1);
  EXPECT_EQ(TuftAt("Early").health, 1);

  // The hit of 2 lands first and kills the tuft, so the delayed one finds it dead; otherwise the
  // health would end at -1.
  TuftAt("Late").TakeDamage(1, 0.1f);
  TuftAt("Late").TakeDamage(2, 0);
  RunSeconds(0.2);
  EXPECT_EQ(TuftAt("Late").health, 0);

  TuftAt("Disarmed").TakeDamage(1, 0.05f);
  Game().weaponLevel = 0;
  RunSeconds(0.1);
  EXPECT_EQ(TuftAt("Disarmed").health, 2);
}

TEST_F(GrassTest, AHitThrowsTwoToFourFragmentsUpAndAwayFromThePlayersRight) {
  Start(GrassStage(Tuft("Tuft", R"(, "maxHealth": 9)")));
  const engine::Vector3 playerRight = Find("Player").GetTransform().Right();
  const engine::Vector3 spawnCentre = Find("Tuft").GetTransform().Position() + engine::Vector3(0, 1.8f, 0);
  // Three hits use more fragments than the pool holds: the later ones are
  // reused in mid-flight, with nothing left of their last one.
  for (int hit = 0; hit < 3; ++hit) {
    SCOPED_TRACE(hit);
    TuftAt("Tuft").TakeDamage(1, 0);
    const auto fragments = Shown("Fragment");
    EXPECT_THAT(fragments.size(), AllOf(Ge(2u), Le(4u)));
    for (const engine::SceneObject* fragment : fragments) {
      EXPECT_LE(engine::Vector3::Distance(fragment->GetTransform().Position(), spawnCentre), 0.5f + 1e-5f);
      EXPECT_EQ(fragment->GetTransform().Rotation(), engine::Quaternion::Identity());
      // A lift of 3 to 5 and a push of 1 to 2, each give or take the scatter.
      EXPECT_THAT(Velocity(*fragment).y, AllOf(Ge(1.8f), Le(6.2f)));
      // The bounds allow a scatter of 1.2: 3 - 1.2 = 1.8 and 5 + 1.2 = 6.2 upwards, and along the
      // player's right -2 - 1.2 = -3.2 and -1 + 1.2 = 0.2.
      EXPECT_THAT(engine::Vector3::Dot(Velocity(*fragment), playerRight), AllOf(Ge(-3.2f), Le(0.2f)));
    }
    // Flying for a while changes the fragments' motion, which a reuse must clear. Hiding them lets
    // the next Shown find only those of the next hit.
    RunSeconds(0.1);
    for (engine::SceneObject* fragment : fragments) fragment->SetActive(false);
  }
}

TEST_F(GrassTest, EverySecondTuftCutDownThrowsAPieceTowardsThePlayer) {
  std::string tufts = Without(Tuft("NoPrefab", R"(, "maxHealth": 1)"), R"(, "smallBlockPrefab": "#leaf")");
  for (const std::string name : {"Second", "Third", "Fourth"}) tufts += Tuft(name, R"(, "maxHealth": 1)", "[4, 0, 2]");
  Start(GrassStage(tufts));
  std::vector<std::size_t> pieces;
  for (const std::string name : {"NoPrefab", "Second", "Third", "Fourth"}) {
    // NoPrefab goes first and throws nothing, yet it counts: Second is therefore the second and
    // throws, Third does not, Fourth does. The thrown leaves stay shown, so the numbers are
    // running totals.
    TuftAt(name).TakeDamage(1, 0);
    pieces.push_back(Shown("Leaf").size());
  }
  EXPECT_THAT(pieces, ElementsAre(0u, 1u, 1u, 2u));

  const engine::SceneObject& piece = *Shown("Leaf").front();
  // No frame has run since the throw, so the piece is still at its start and has its first speed.
  const engine::Vector3 spawnPoint = Find("Second").GetTransform().Position() + engine::Vector3(0, 0.8f, 0);
  EXPECT_EQ(piece.GetTransform().Position(), spawnPoint);
  EXPECT_NEAR(piece.GetTransform().EulerAngles().x, 0, 1e-4);
  EXPECT_NEAR(piece.GetTransform().EulerAngles().z, 0, 1e-4);
  engine::Vector3 towardsPlayer = Find("Player").GetTransform().Position() - spawnPoint;
  // The drop is taken before the direction is flattened. Roughly, from (4, 0.8, 2) to (0, 0, -5)
  // it is -0.8 / 8.1 = -0.1, so the speed upwards is about 1.8 - 0.7 = 1.1.
  const float drop = towardsPlayer.Normalized().y;
  towardsPlayer.y = 0;
  engine::Vector3 flight = Velocity(piece);
  EXPECT_NEAR(flight.y, 1.8f + 7 * drop, 1e-4);
  flight.y = 0;
  EXPECT_LE(engine::Vector3::Angle(flight, towardsPlayer), 30 + 1e-3);
}

TEST_F(GrassTest, TheParentGoesAFifthOfASecondAfterDeath) {
  const std::string orphan = Without(Tuft("Orphan", R"(, "maxHealth": 1)"), R"("Parent": "#Orphan", )");
  Start(GrassStage(Tuft("Tuft", R"(, "maxHealth": 1)") + orphan));
  TuftAt("Tuft").TakeDamage(1, 0);
  TuftAt("Orphan").TakeDamage(1, 0);
  // The checks fall at about 0.15 s and 0.25 s, on either side of the 0.2 s. Orphan names no
  // parent to hide, so it stays behind as a stub.
  RunSeconds(0.15);
  EXPECT_TRUE(Find("Tuft").ActiveSelf());
  RunSeconds(0.1);
  EXPECT_FALSE(Find("Tuft").ActiveSelf());
  EXPECT_TRUE(Find("Orphan").ActiveSelf());
  EXPECT_FLOAT_EQ(Height("Orphan"), 0.1f);
}

TEST_F(GrassTest, WithoutAPlayerOrAPoolForItsPieceATuftStillDies) {
  for (const std::string& player : {std::string(), kPlayer}) {
    SCOPED_TRACE(player.empty() ? "no player" : "no pool for wood");
    const std::string tuft = Tuft("Wood", R"(, "maxHealth": 1, "pieceType": "Wood")");
    Start(GrassStage(Tuft("Block", R"(, "maxHealth": 1)") + tuft, player));
    // Block is cut first so that Wood is the second, which is the one due to throw a piece.
    TuftAt("Block").TakeDamage(1, 0);
    TuftAt("Wood").TakeDamage(1, 0);
    EXPECT_TRUE(TuftAt("Wood").die);
    EXPECT_FLOAT_EQ(Height("Wood"), 0.1f);
    EXPECT_THAT(Shown("Leaf"), IsEmpty());
    EXPECT_EQ(Shown("Fragment").empty(), player.empty());
  }
  // One warning for two rounds: without a player the pool is not even asked for a piece.
  EXPECT_THAT(LogLines(), Contains("warning: [ObjectPoolManager] Pool with tag SmallWood doesn't exist.").Times(1));
}

TEST_F(GrassTest, WithoutAGameStateAHitChangesNothing) {
  // Cutting off two characters removes the leading comma and space, as this tuft stands alone.
  // Start cannot be used here, since it sets the weapon level on a game state that this stage
  // lacks.
  Load(GameStage("[" + Tuft("Tuft").substr(2) + "]", kAssets));
  RunFrames(1);
  TuftAt("Tuft").TakeDamage(1, 0);
  EXPECT_EQ(TuftAt("Tuft").health, 2);
}

TEST_F(GrassTest, AShakeRocksAboutTheTuftsOwnAxisAndComesBackToRest) {
  Start(GrassStage(Tuft("Tuft", R"(, "maxHealth": 9)")));
  engine::Transform& transform = Find("Tuft").GetTransform();
  const engine::Quaternion rest = transform.Rotation();
  TuftAt("Tuft").TakeDamage(1, 0);
  RunFrames(1);
  // This is the turn since rest, expressed in the tuft's own axes. The first swing may go either
  // way, hence the absolute value of z below.
  const engine::Quaternion turn = engine::Quaternion::Inverse(rest) * transform.Rotation();
  float degrees = 0;
  engine::Vector3 axis;
  turn.ToAngleAxis(degrees, axis);
  EXPECT_GT(degrees, 1);
  EXPECT_LE(degrees, 3 + 1e-3);
  EXPECT_NEAR(std::abs(axis.z), 1, 1e-4);
  RunSeconds(0.25);
  EXPECT_EQ(transform.Rotation(), rest);

  // A second hit mid-shake takes the tilt as its rest.
  TuftAt("Tuft").TakeDamage(1, 0);
  RunFrames(1);
  const engine::Quaternion tilted = transform.Rotation();
  TuftAt("Tuft").TakeDamage(1, 0);
  RunSeconds(0.5);
  EXPECT_EQ(transform.Rotation(), tilted);
  // Makes sure the tilt was a real one, so that coming back to it differs from coming back to the
  // first rest.
  EXPECT_GT(engine::Quaternion::Angle(tilted, rest), 1);
}

// Turned holds a tuft as a direct child. The one in Bare lies a level deeper and does not count,
// while the hidden one in Mown does.
const std::string kPatches = GameStage(R"([
  {"name": "Turned", "rotation": [10, 33, 20], "components": [{"type": "Grasses"}], "children": [
    {"name": "Tuft", "tag": "Grass"}]},
  {"name": "Bare", "components": [{"type": "Grasses"}], "children": [
    {"name": "Rock", "children": [{"name": "Deep", "tag": "Grass"}]}]},
  {"name": "Mown", "components": [{"type": "Grasses"}], "children": [
    {"name": "Stone"}, {"name": "Hidden", "tag": "Grass", "active": false}]}
])");

TEST_F(GrassTest, APatchTurnsAQuarterAtRandomAndGoesWhenItHoldsNoTuft) {
  Load(kPatches);
  RunFrames(1);
  const engine::Vector3 angles = Find("Turned").GetTransform().EulerAngles();
  // The yaw of 33 is replaced by 0 or 90; the tilt in x and z stays.
  EXPECT_THAT(angles.y, AnyOf(FloatNear(0, 1e-3), FloatNear(90, 1e-3)));
  EXPECT_NEAR(angles.x, 10, 1e-3);
  EXPECT_NEAR(angles.z, 20, 1e-3);
  EXPECT_EQ(engine_.GetScene().FindByPath("Bare"), nullptr);
  EXPECT_FALSE(Get<Grasses>("Mown").isDestroyed);
  Find("Turned/Tuft").SetActive(false);
  RunFrames(1);
  EXPECT_NE(engine_.GetScene().FindByPath("Turned"), nullptr);
  // Hiding the tuft was not enough; once no child has the tag, the patch goes.
  Find("Turned/Tuft").SetTag("Untagged");
  RunFrames(2);
  EXPECT_EQ(engine_.GetScene().FindByPath("Turned"), nullptr);
}

}  // namespace
}  // namespace game::testing
