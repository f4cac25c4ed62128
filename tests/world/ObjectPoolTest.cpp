/*
 * Runs an object pool inside a loaded stage and checks which object each spawn hands out, where it
 * stands and what gets logged. A test writes its stage as JSON text through PoolStage, loads it,
 * and normally runs one frame so that the pools are built before it spawns through the manager's
 * instance; the last test leaves that frame out on purpose. Leaf copies carry a probe and Wood
 * copies do not, and the root names tell which template a copy came from. An object counts as free
 * again once it is inactive, so hiding is how the tests give objects back.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/GameStage.h"
#include "world/ObjectPoolManager.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Remembers where its object stood each time it was activated.
class ActivationProbe : public engine::ComponentOf<ActivationProbe> {
 public:
  static void Describe(engine::ComponentTypeBuilder<ActivationProbe>& type) { type.Name("ActivationProbe"); }
  engine::Vector3 placeAtActivation;

 protected:
  // Reads the position during activation itself. A spawn that switched the object on first and
  // moved it afterwards would leave the template's (1, 2, 3) here instead of the requested place.
  void OnActivate() override { placeAtActivation = GetTransform().Position(); }
};

// A fragment that ends in a comma, so another member has to follow it in the finished stage text.
// It must stay above kPools: constants in one file are initialised in the order written, and the
// initialiser of kPools reads this one through PoolStage.
const std::string kTemplates = R"("templates": [
  {"name": "Leaf", "id": "leaf", "position": [1, 2, 3], "rotation": [0, 45, 0],
   "components": [{"type": "ActivationProbe"}]},
  {"name": "Wood", "id": "wood"}
], )";

// The first argument is a whole JSON array, brackets included. The second is pasted straight
// behind the Pool object, so it has to start with a comma unless it is empty.
std::string PoolStage(const std::string& pools, const std::string& moreObjects = "") {
  return GameStage(
      R"([{"name": "Pool", "components": [{"type": "ObjectPoolManager", "pools": )" + pools + "}]}" + moreObjects + "]",
      kTemplates);
}

const std::string kPools = PoolStage(R"([{"tag": "SmallLeaf", "prefab": "#leaf", "size": 3},
                                         {"tag": "Empty", "prefab": "#wood", "size": 0}])");

class ObjectPoolTest : public GameStageTest {
 protected:
  // The Leaf template names this component type, so it is registered here, before a test body can
  // call Load.
  ObjectPoolTest() { registry_.Add<ActivationProbe>(); }

  // Dereferences the instance unchecked, so a stage with a manager has to be loaded first.
  ObjectPoolManager& Pool() { return *ObjectPoolManager::Instance(); }
  engine::SceneObject* Spawn(const std::string& tag, const engine::Vector3& position = {}) {
    // The turn of 90 degrees differs from the Leaf template's 45, which lets a test see that the
    // spawn's rotation was applied.
    return Pool().SpawnFromPool(tag, position, engine::Quaternion::Euler(0, 90, 0));
  }
  std::vector<engine::SceneObject*> Spawn(const std::string& tag, int count) {
    std::vector<engine::SceneObject*> spawned;
    // A refused spawn stays in the list as null, so the results keep the order of the requests.
    for (int i = 0; i < count; ++i) spawned.push_back(Spawn(tag));
    return spawned;
  }
  std::vector<engine::SceneObject*> RootsNamed(const std::string& name) {
    std::vector<engine::SceneObject*> found;
    // Looks at roots only, but at hidden ones too, which is what lets the tests count copies
    // nobody has spawned yet.
    for (engine::SceneObject* root : engine_.GetScene().Roots()) {
      if (root->Name() == name) found.push_back(root);
    }
    return found;
  }
  static void Hide(const std::vector<engine::SceneObject*>& objects) {
    for (engine::SceneObject* object : objects) object->SetActive(false);
  }
};

TEST_F(ObjectPoolTest, SetUpMakesEachPoolsCopiesHiddenWhereTheTemplateStands) {
  Load(kPools);
  RunFrames(1);
  const auto copies = RootsNamed("Leaf");
  ASSERT_EQ(copies.size(), 3u);
  for (const engine::SceneObject* copy : copies) {
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(copy->GetTransform().EulerAngles().y, 45, 1e-3);
  }
  // Size 0 makes no copies, and the template itself does not turn up among the roots either.
  EXPECT_THAT(RootsNamed("Wood"), IsEmpty());
  EXPECT_FALSE(Pool().IsPoolExhausted("SmallLeaf"));
  EXPECT_TRUE(Pool().IsPoolExhausted("Empty"));
  EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(ObjectPoolTest, ASpawnPlacesBeforeActivatingAndHandsOutTheLongestIdleFirst) {
  Load(kPools);
  RunFrames(1);
  engine::SceneObject* a = Spawn("SmallLeaf", {5, 0, 7});
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->GetTransform().Position(), engine::Vector3(5, 0, 7));
  EXPECT_NEAR(a->GetTransform().EulerAngles().y, 90, 1e-3);
  EXPECT_EQ(a->GetComponent<ActivationProbe>()->placeAtActivation, engine::Vector3(5, 0, 7));

  // A in use: B goes out and the queue turns to C, A, B.
  engine::SceneObject* b = Spawn("SmallLeaf");
  Hide({a, b});
  // With A and B free again, three spawns walk the queue as C, A, B. Picking the first free object
  // in creation order would give A first.
  const auto next = Spawn("SmallLeaf", 3);
  // C has no name in this test, so it is pinned down by not being A or B; the first slot of the
  // match below compares next[0] with itself.
  EXPECT_NE(next[0], a);
  EXPECT_NE(next[0], b);
  EXPECT_THAT(next, ElementsAre(next[0], a, b));
  EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(ObjectPoolTest, AFullPoolGrowsByOneCopyAtTheBack) {
  Load(kPools);
  RunFrames(1);
  const auto first = Spawn("SmallLeaf", 3);
  engine::SceneObject* grown = Spawn("SmallLeaf", {4, 0, 4});
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(grown->ActiveSelf());
  EXPECT_EQ(grown->Parent(), nullptr);
  EXPECT_EQ(grown->GetTransform().Position(), engine::Vector3(4, 0, 4));
  EXPECT_EQ(grown->GetComponent<ActivationProbe>()->placeAtActivation, engine::Vector3(4, 0, 4));
  EXPECT_THAT(LogLines(),
              ElementsAre("warning: [ObjectPoolManager] Pool 'SmallLeaf' exhausted. Created new instance."));
  // Three copies from set-up and the one made on demand.
  EXPECT_EQ(RootsNamed("Leaf").size(), 4u);

  Hide(first);
  grown->SetActive(false);
  // The queue now reads first[0], first[1], first[2], grown: the new copy joined at the back, and
  // four requests are met without a fifth copy.
  EXPECT_THAT(Spawn("SmallLeaf", 4), ElementsAre(first[0], first[1], first[2], grown));
}

TEST_F(ObjectPoolTest, AnEmptyPoolMakesItsFirstObjectOnDemandAndKeepsIt) {
  Load(kPools);
  RunFrames(1);
  engine::SceneObject* made = Spawn("Empty");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Wood");
  EXPECT_THAT(LogLines(), ElementsAre("warning: [ObjectPoolManager] Pool 'Empty' exhausted. Created new instance."));
  made->SetActive(false);
  EXPECT_EQ(Spawn("Empty"), made);
  // Still the single warning from the first spawn, so the second one reused the object and did not
  // grow the pool again.
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(ObjectPoolTest, AnUnknownTagGivesNothingButAWarning) {
  Load(kPools);
  RunFrames(1);
  EXPECT_EQ(Spawn("Nope"), nullptr);
  EXPECT_TRUE(Pool().IsPoolExhausted("Nope"));
  // One line for two questions: the spawn warns, while IsPoolExhausted answers true for an unknown
  // tag without logging.
  EXPECT_THAT(LogLines(), ElementsAre("warning: [ObjectPoolManager] Pool with tag Nope doesn't exist."));
}

TEST_F(ObjectPoolTest, APooledObjectDestroyedElsewhereIsNeverHandedOut) {
  Load(kPools);
  RunFrames(1);
  const auto copies = RootsNamed("Leaf");
  engine_.GetScene().Destroy(*copies[0]);
  // No frame runs between the destruction and these spawns, so the destroyed copy has to be passed
  // over at once. The third spawn, a frame later, finds both remaining copies in use and has to
  // grow the pool.
  EXPECT_THAT(Spawn("SmallLeaf", 2), ElementsAre(copies[1], copies[2]));
  RunFrames(1);
  engine::SceneObject* grown = Spawn("SmallLeaf");
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(grown->ActiveSelf());
}

TEST_F(ObjectPoolTest, RegisteredObjectsAreHandedOutButCannotGrow) {
  Load(PoolStage("[]", R"(, {"name": "One"}, {"name": "Two"})"));
  RunFrames(1);
  engine::SceneObject& one = Find("One");
  engine::SceneObject& two = Find("Two");
  // Registering hides the object and opens a pool under a tag the stage never listed. Such a pool
  // has no template to copy from, which is why the third spawn below returns null.
  Pool().RegisterExistingObject("Hand", one);
  Pool().RegisterExistingObject("Hand", two);
  EXPECT_FALSE(one.ActiveSelf());
  EXPECT_FALSE(two.ActiveSelf());
  EXPECT_THAT(Spawn("Hand", 2), ElementsAre(&one, &two));
  EXPECT_TRUE(Pool().IsPoolExhausted("Hand"));
  EXPECT_EQ(Spawn("Hand"), nullptr);
  EXPECT_THAT(LogLines(),
              ElementsAre("error: [ObjectPoolManager] No prefab found for tag 'Hand' during dynamic expand."));
  // The refused spawn left the order as it was.
  Hide({&one, &two});
  // Had the refused spawn moved the front of the queue to the back, this would give Two before
  // One.
  EXPECT_THAT(Spawn("Hand", 2), ElementsAre(&one, &two));
}

TEST_F(ObjectPoolTest, ATagListedTwiceKeepsTheFirstPoolAndEveryLaterOne) {
  Load(PoolStage(R"([{"tag": "SmallLeaf", "prefab": "#leaf", "size": 3},
                     {"tag": "SmallLeaf", "prefab": "#wood", "size": 1},
                     {"tag": "After", "prefab": "#wood", "size": 2}])"));
  RunFrames(1);
  EXPECT_THAT(LogLines(), ElementsAre("error: [ObjectPoolManager] Pool with tag SmallLeaf is listed twice; the later "
                                      "one is skipped."));
  EXPECT_EQ(RootsNamed("Leaf").size(), 3u);
  // Both come from "After". The skipped second entry would have added a third Wood.
  EXPECT_EQ(RootsNamed("Wood").size(), 2u);
  EXPECT_EQ(Spawn("SmallLeaf")->Name(), "Leaf");
  const engine::SceneObject* after = Spawn("After");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Name(), "Wood");
  EXPECT_EQ(LogLines().size(), 1u);
}

// However many pools a stage lists, set-up makes at most so many copies; a
// pool left short grows by one copy per spawn, as an exhausted one does.
TEST_F(ObjectPoolTest, SetUpMakesABoundedNumberOfCopiesAndTheRestComeAsAsked) {
  std::string pools;
  for (const char* tag : {"A", "B", "C"}) {
    pools += std::string(pools.empty() ? "" : ", ") + R"({"tag": ")" + tag + R"(", "prefab": "#wood", "size": 2000})";
  }
  Load(PoolStage("[" + pools + "]"));
  RunFrames(1);
  EXPECT_EQ(RootsNamed("Wood").size(), std::size_t{ObjectPoolManager::kMostCopiesAtSetUp});
  EXPECT_THAT(LogLines(), IsEmpty());
  // The three pools ask for 6000 copies. A and B take 2000 each, and C gets the 96 that remain of
  // a bound of 4096, so the 97th spawn is the first to add a copy. Changing the bound means
  // changing this 96.
  for (int i = 0; i < 96; ++i) ASSERT_NE(Spawn("C"), nullptr);
  EXPECT_EQ(RootsNamed("Wood").size(), std::size_t{ObjectPoolManager::kMostCopiesAtSetUp});
  ASSERT_NE(Spawn("C"), nullptr);
  EXPECT_EQ(RootsNamed("Wood").size(), std::size_t{ObjectPoolManager::kMostCopiesAtSetUp} + 1);
}

TEST_F(ObjectPoolTest, ASecondManagerStandsDownAndTheFirstKeepsItsPools) {
  Load(PoolStage(R"([{"tag": "SmallLeaf", "prefab": "#leaf", "size": 1}])",
                 R"(, {"name": "Second", "components": [{"type": "ObjectPoolManager", "pools": [
                       {"tag": "Other", "prefab": "#wood", "size": 1}]}]})"));
  RunFrames(1);
  EXPECT_EQ(engine_.GetScene().FindByPath("Second"), nullptr);
  EXPECT_EQ(ObjectPoolManager::Instance(), &Get<ObjectPoolManager>("Pool"));
  EXPECT_NE(Spawn("SmallLeaf"), nullptr);
  // The second manager's pool was never filled, so its object went before it made any copies.
  EXPECT_THAT(RootsNamed("Wood"), IsEmpty());
}

// Nothing in the game asks before set-up; if something did, it would get
// its object rather than nothing, and set-up would not build twice.
TEST_F(ObjectPoolTest, ASpawnBeforeSetUpBuildsThePoolsOnce) {
  Load(kPools);
  EXPECT_NE(Spawn("SmallLeaf"), nullptr);
  RunFrames(1);
  // The early spawn already made all three; a second build at set-up would leave six.
  EXPECT_EQ(RootsNamed("Leaf").size(), 3u);
  EXPECT_THAT(LogLines(), IsEmpty());
}

}  // namespace
}  // namespace game::testing
