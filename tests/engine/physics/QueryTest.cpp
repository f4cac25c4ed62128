/*
 * Checks the physics world's queries: the sphere overlap, the walk over solids by bounds, and the
 * raycast. QueryTest lays out boxes around the origin in SetUp, and the parameterized suites run a
 * table of cases against that scene. Found colliders are turned into object names before they are
 * compared, and the order of the names counts too. The rotation test at the end builds an engine
 * of its own and probes the edges of turned shapes with tiny spheres.
 */
#include <limits>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAreArray;

class QueryTest : public PhysicsTest {
 protected:
  // Solid C, trigger A and solid B around the origin, made in that order,
  // each on its own layer; a hidden box in the middle; the ground below.
  void SetUp() override {
    Physics().SetGround(-1.0f);
    // A unit box centred 0.8 from the origin has its near face at 0.3, so a sphere of radius 0.5
    // there reaches C, A and B alike. The layers run 3, 1, 2 in making order, so a result sorted
    // by layer would show.
    MakeBox("C", {0.8f, 0, 0}, Vector3::One(), false).SetLayer(3);
    MakeBox("A", {-0.8f, 0, 0}, Vector3::One(), true).SetLayer(1);
    MakeBox("B", {0, 0.8f, 0}, Vector3::One(), false).SetLayer(2);
    // Lies over the origin, where it would turn up in the queries below if inactive colliders were
    // counted.
    MakeBox("Hidden", Vector3::Zero(), Vector3::One(), false).SetActive(false);
    // Its layer is not set, and the ray cases with LayerBit(0) find it there; its near face is at
    // x = 9.5.
    MakeBox("Far", {10, 0, 0}, Vector3::One(), false);
  }
  static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) names.push_back(collider->Object().Name());
    return names;
  }
};

struct SphereQuery {
  const char* name;
  LayerMask mask;
  TriggerQuery triggers;
  std::vector<std::string> expected;
};
void PrintTo(const SphereQuery& value, std::ostream* out) { *out << value.name; }

class OverlapSphereTest : public QueryTest, public ::testing::WithParamInterface<SphereQuery> {};

// No frame runs between SetUp and the query, so colliders just made must already be found. A query
// that appended to the list would leave the null in it for Names to dereference.
TEST_P(OverlapSphereTest, FindsActiveCollidersOnTheMaskInJoiningOrder) {
  const SphereQuery& query = GetParam();
  std::vector<Collider*> found{nullptr};  // cleared first
  Physics().OverlapSphere(Vector3::Zero(), 0.5f, query.mask, found, query.triggers);
  EXPECT_THAT(Names(found), ElementsAreArray(query.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapSphereTest,
    ::testing::Values(SphereQuery{"All", kAllLayers, TriggerQuery::Include, {"C", "A", "B"}},
                      SphereQuery{"SolidsOnly", kAllLayers, TriggerQuery::Ignore, {"C", "B"}},
                      SphereQuery{"Layers1And2", LayerBit(1) | LayerBit(2), TriggerQuery::Include, {"A", "B"}},
                      SphereQuery{"NoLayer", 0, TriggerQuery::Include, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider shown again joins the world anew, so it comes last.
TEST_F(QueryTest, DestroyedMovedAndShownCollidersAreFoundWhereTheyAre) {
  std::vector<Collider*> found;
  GetScene().Destroy(*GetScene().FindByPath("C"));
  // At y = -0.8 Far spans -1.3 to -0.3 and comes within the sphere's 0.5. It keeps its place after
  // B, since moving is not joining again.
  GetScene().FindByPath("Far")->GetTransform().SetPosition({0, -0.8f, 0});
  GetScene().FindByPath("Hidden")->SetActive(true);
  RunFrames(1);
  Physics().OverlapSphere(Vector3::Zero(), 0.5f, kAllLayers, found);
  EXPECT_THAT(Names(found), ElementsAreArray({"A", "B", "Far", "Hidden"}));
}

// C alone is left: A is a trigger, B is ignored, the hidden box is inactive, and Far starts at x =
// 9.5, outside the bounds.
TEST_F(QueryTest, ForEachSolidVisitsSolidsByBoundsExceptTheIgnoredOne) {
  const Collider* ignored = GetScene().FindByPath("B")->GetComponent<Collider>();
  std::vector<std::string> visited;
  Physics().ForEachSolid(Aabb{{-1, -1, -1}, {1, 1, 1}}, kAllLayers, ignored,
                         [&](Collider& collider) { visited.push_back(collider.Object().Name()); });
  EXPECT_THAT(visited, ElementsAreArray({"C"}));
}

// C joined before B and is visited first. B lies within the bounds too, so the walk has to check a
// collider's state when it reaches it, not when the walk begins.
TEST_F(QueryTest, ColliderHiddenByAnEarlierVisitIsSkipped) {
  std::vector<std::string> visited;
  Physics().ForEachSolid(Aabb{{-1, -1, -1}, {1, 1, 1}}, kAllLayers, nullptr, [&](Collider& collider) {
    visited.push_back(collider.Object().Name());
    GetScene().FindByPath("B")->SetActive(false);
  });
  EXPECT_THAT(visited, ElementsAreArray({"C"}));
}

struct Ray {
  const char* name;
  Vector3 origin;
  // Need not be of unit length; the distance of a hit is in world units all the same.
  Vector3 direction;
  float maxDistance;
  LayerMask mask;
  const char* hitName;  // "" for the ground, null for no hit
  float distance;
};
void PrintTo(const Ray& value, std::ostream* out) { *out << value.name; }

constexpr float kEndless = std::numeric_limits<float>::infinity();

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<Ray> {};

TEST_P(RaycastTest, HitsTheNearestSolidOrTheGround) {
  const Ray& ray = GetParam();
  RaycastHit hit;
  const bool any = Physics().Raycast(ray.origin, ray.direction, ray.maxDistance, ray.mask, hit);
  ASSERT_EQ(any, ray.hitName != nullptr);
  if (!any) return;
  // A hit without a collider is the ground. The return above keeps a null hitName from being
  // compared as a string.
  EXPECT_EQ(hit.collider != nullptr ? hit.collider->Object().Name() : "", ray.hitName);
  EXPECT_NEAR(hit.distance, ray.distance, 1e-4f);
}

// Distances are to the near face. C starts at x = 0.3, 5.3 from -5, and a direction of length 2
// does not halve that. B's top is at 1.3, 3.7 below y = 5; the ground at -1 is 6 below. TooShort
// ends at x = -1, inside trigger A but short of C.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(Ray{"ThroughTriggerToC", {-5, 0, 0}, {2, 0, 0}, 20, kAllLayers, "C", 5.3f},
                      Ray{"MaskSkipsC", {-5, 0, 0}, {1, 0, 0}, 20, LayerBit(0), "Far", 14.5f},
                      Ray{"TooShort", {-5, 0, 0}, {1, 0, 0}, 4, kAllLayers, nullptr, 0},
                      Ray{"DownOntoB", {0, 5, 0}, {0, -1, 0}, 20, kAllLayers, "B", 3.7f},
                      Ray{"DownToTheGround", {5, 5, 0}, {0, -1, 0}, 20, kAllLayers, "", 6},
                      Ray{"FromUnderTheGround", {5, -2, 0}, {1, 0, 0}, 20, kAllLayers, "", 0},
                      Ray{"UpIntoNothing", {5, 5, 0}, {0, 1, 0}, 20, kAllLayers, nullptr, 0},
                      Ray{"EndlessDownOntoB", {0, 5, 0}, {0, -1, 0}, kEndless, kAllLayers, "B", 3.7f},
                      Ray{"EndlessAlongToFar", {-5, 0, 0}, {1, 0, 0}, kEndless, LayerBit(0), "Far", 14.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Content may write a rotation that is not of unit length; it turns the
// shape and never stretches it.
TEST(ColliderRotationTest, RotationOfAnyLengthOnlyTurnsTheShape) {
  Engine engine;
  engine.GetLog().SetEchoToStandardError(false);
  const Quaternion turn = Quaternion::Euler(0, 45, 0);
  const Quaternion longTurn(turn.x * 2, turn.y * 2, turn.z * 2, turn.w * 2);
  SceneObject& box = engine.GetScene().CreateObject("Box");
  box.GetTransform().SetRotation(longTurn);
  box.AddComponent<BoxCollider>();
  SceneObject& capsule = engine.GetScene().CreateObject("Capsule");
  capsule.GetTransform().SetPosition({0, 0, 10});
  capsule.GetTransform().SetRotation(longTurn);
  capsule.AddComponent<CapsuleCollider>().SetDirection(CapsuleAxis::X);
  engine.RunFrame(kFrameTime);
  // The turned unit box reaches 0.707 along x, the capsule 1 along its axis.
  struct Probe {
    Vector3 center;
    bool hits;
  };
  const Vector3 capsuleEnd = Vector3(0, 0, 10) + turn * Vector3::Right();
  // With a radius of 0.01 the probe at 0.75 stays clear of the corner at 0.707. The capsule's
  // probes stand 0.1 beyond and 0.1 short of its end. The shapes are 10 apart, so a hit comes from
  // the one meant.
  for (const Probe& probe : {Probe{{0.75f, 0, 0}, false}, Probe{{0.65f, 0, 0}, true},
                             Probe{capsuleEnd + turn * Vector3::Right() * 0.1f, false},
                             Probe{capsuleEnd - turn * Vector3::Right() * 0.1f, true}}) {
    std::vector<Collider*> found;
    engine.GetPhysics().OverlapSphere(probe.center, 0.01f, kAllLayers, found);
    EXPECT_EQ(!found.empty(), probe.hits) << probe.center.x << ", " << probe.center.z;
  }
}

}  // namespace
}  // namespace engine::testing
