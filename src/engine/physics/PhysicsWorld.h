#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/geometry/Shapes.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScratchLists.h"

namespace engine {

class Collider;
class Engine;
class RigidBody;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;  // null when the ground was hit
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

enum class TriggerQuery { Include, Ignore };

// The colliders of the active scene, the bodies that move under gravity,
// trigger enter and leave, and queries. Queries see each collider where it
// was when it joined or at the last step: moves and size changes are taken
// at the next step.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Moves the bodies, syncs the colliders that moved and delivers trigger
  // enter and leave. The same sequence of steps gives the same result to
  // the bit.
  void Step(float deltaTime);

  const Vector3& Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  // The stage's ground: everything below this height is solid. On at
  // height 0 unless a stage says otherwise; nullopt takes it away.
  std::optional<float> Ground() const { return ground_; }
  void SetGround(std::optional<float> height);

  // Colliders overlapping the sphere whose object's layer is in the mask,
  // each once, in the order they joined the world.
  void OverlapSphere(const Vector3& center, float radius, LayerMask mask, std::vector<Collider*>& found,
                     TriggerQuery triggers = TriggerQuery::Include) const;
  // Every solid (non-trigger) collider whose bounds overlap, in joining
  // order, except `ignore`. A collider that leaves during the walk is not
  // visited afterwards.
  void ForEachSolid(const Aabb& bounds, LayerMask mask, const Collider* ignore,
                    const std::function<void(Collider&)>& visit) const;
  // The nearest solid collider or ground hit along the ray; ties go to the
  // collider that joined first. The ground is hit whatever the mask.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
               RaycastHit& hit) const;

 private:
  friend class Collider;
  friend class RigidBody;

  struct Proxy {
    Collider* collider = nullptr;
    const SceneObject* object = nullptr;  // the collider's, kept at hand
    std::uint64_t serial = 0;             // joining order; 0 for a free slot
    Shape shape;
    // Its object's own placement when the shape was last taken.
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale;
    bool roundAboutUp = false;  // the collider's, as it was then
    RigidBody* body = nullptr;        // the registered body it rides on
    const Collider* mover = nullptr;  // the registered self-moving collider it rides on
    bool trigger = false;
    bool moving = false;  // synced every step
    bool inObstacleGrid = false;
    bool dirty = false;  // to sync at the next step
    // The pair search it last changed before (placed, resized, joined,
    // turned trigger or solid, or given another carrier).
    std::uint64_t changedAt = 0;
  };
  struct BodyEntry {
    RigidBody* body = nullptr;
    Vector3 position;  // the pose last seen or written
    Quaternion rotation;
    Vector3 kinematicVelocity;
    bool wasKinematic = false;
    bool placed = false;         // moved by something else than this world since the last step
    std::vector<int> colliders;  // proxies riding on it, in joining order
  };

  // Called by the components.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void NoteShapeChanged(Collider& collider);
  void NoteTriggerChanged(Collider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  static void ResetBodyEntry(BodyEntry& entry);
  // The change of angular velocity an angular impulse gives the body.
  Vector3 SpinFromImpulse(RigidBody& body, const Vector3& torqueImpulse) const;

  Proxy& ProxyOf(const Collider& collider);
  const Proxy& ProxyOf(int id) const { return proxies_[static_cast<std::size_t>(id)]; }
  void Classify(int id);
  void ClassifySubtree(SceneObject& root);
  // Every collider in the world at or below the object, parents first,
  // without looking into subtrees that hold none.
  template <class Visit>
  static void ForEachColliderBelow(const SceneObject& root, const Visit& visit);
  void ClassifyRiders(const void* carrier);
  void SetMoving(int id, bool moving);
  // Takes the collider's current shape; wakes bodies near a solid obstacle
  // that changed.
  void Sync(int id);
  // Takes the collider's shape and the placement it came from.
  void TakeShape(Proxy& proxy, const Shape& shape);
  // Only turned about its own up axis since its shape was taken, round
  // about that axis, so its shape is as it was.
  static bool OnlySpun(const Proxy& proxy);
  bool IsObstacle(const Proxy& proxy) const;
  // Keeps the obstacle grid (what bodies can rest on) in step with the proxy.
  void UpdateObstacleGrid(int id);
  bool IsFindable(const Proxy& proxy) const;
  void WakeBodiesNear(const Aabb& bounds);
  void WakeAll();

  void SyncMovedStatics();
  void NoteMovedColliders(const SceneObject& moved);
  void SyncBodies(float deltaTime);
  void CollectBodyColliders();
  void Simulate(float deltaTime);
  bool FitsInFloats(const BodyEntry& entry) const;
  void AdvanceBody(BodyEntry& entry, float deltaTime, int substeps);
  void GatherObstacles(const BodyEntry& entry, const Aabb& reach);
  void UpdateTriggerPairs();
  void NoteChanged(int id);
  // A sleeping body's collider that has not changed: its pairs stand as
  // they were, and it looks for none.
  bool IsResting(const Proxy& proxy) const;
  void FindPairsOf(int id);
  // Pairs of the statics that changed with the resting colliders.
  void FindRestingPairs();
  bool IsChangedStatic(const Proxy& proxy) const;
  void FindChangedStaticsNear(int restingId);
  void FindRestingPairsOf(int id);
  void KeepRestingPairs();
  void AddPair(const Proxy& a, const Proxy& b);
  bool MayPair(const Proxy& a, const Proxy& b) const;
  enum class TriggerEvent { Enter, Leave };
  void DeliverPair(TriggerEvent event, const TriggerPair& pair);
  // Tells the running components of the receiver's object, re-checking
  // before each call that both colliders still qualify.
  void Notify(TriggerEvent event, Handle receiver, std::uint64_t receiverSerial, Handle other,
              std::uint64_t otherSerial);
  bool IsRegisteredAs(const Collider& collider, std::uint64_t serial) const;

  // Ids in the grid overlapping the bounds that pass the filter, in joining
  // order.
  template <class Filter>
  void Collect(const BroadphaseGrid& grid, const Aabb& bounds, Filter&& filter, std::vector<int>& ids) const;

  Engine& engine_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::optional<float> ground_ = 0.0f;
  BroadphaseGrid grid_;  // every collider
  // Solid colliders that are not free bodies nor movers, apart: bodies look
  // for what they touch among these only, not among the trigger volumes.
  BroadphaseGrid obstacleGrid_;
  std::vector<Proxy> proxies_;
  std::vector<int> freeProxies_;
  std::vector<int> moving_;
  std::vector<int> dirty_;  // proxies to sync at the next step
  std::uint64_t nextSerial_ = 1;
  std::vector<BodyEntry> bodies_;
  std::vector<int> freeBodies_;
  TriggerPairs pairs_;
  std::uint64_t pairSearch_ = 1;     // counts pair searches
  std::vector<int> changedStatics_;  // since the last pair search
  ContactSolver solver_;
  // Scratch kept between steps, so a steady frame allocates nothing.
  std::vector<int> syncing_;
  std::vector<int> resting_;
  std::vector<int> riders_;
  std::vector<TriggerPair> delivering_;
  ScratchLists<TriggerPair> droppedPairs_;  // leave handlers may hide more
  mutable ScratchLists<int> solidIds_;      // visits may query again
  mutable ScratchLists<std::pair<Handle, std::uint64_t>> solidHandles_;
  std::vector<Obstacle> obstacles_;
  std::vector<Shape> bodyShapes_;
  std::vector<TriggerPair> entering_;
  std::vector<TriggerPair> leaving_;
  mutable std::vector<int> found_;
};

}  // namespace engine
