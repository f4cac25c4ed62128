#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Finite.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapePlacement.h"
#include "engine/scene/HandleTable.h"

namespace engine {

namespace {

constexpr float kCellSize = 2.0f;
// Frames are cut into equal substeps no longer than this.
constexpr float kMaxSubstep = 1.0f / 30.0f;
constexpr int kMaxSubsteps = 16;
// A longer frame (a hitch) is simulated as this long: the world slows down
// instead of taking steps too long to hold contacts.
constexpr float kLongestFrame = kMaxSubstep * kMaxSubsteps;
// A body this still for this long goes to sleep.
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepSpin = 0.05f;
constexpr float kTimeToSleep = 0.5f;
// How near a changed obstacle a sleeping body must be to wake.
constexpr float kWakeMargin = 0.05f;
// Extra room around a body's path when looking for obstacles.
constexpr float kObstacleMargin = 0.1f;

bool SameBounds(const Aabb& a, const Aabb& b) { return a.min == b.min && a.max == b.max; }

bool SameAs(const Sphere& a, const Sphere& b) { return a.center == b.center && a.radius == b.radius; }
bool SameAs(const Capsule& a, const Capsule& b) { return a.a == b.a && a.b == b.b && a.radius == b.radius; }
bool SameAs(const Box& a, const Box& b) {
  return a.center == b.center && a.rotation == b.rotation && a.halfExtents == b.halfExtents;
}

bool SameShape(const Shape& a, const Shape& b) {
  return a.index() == b.index() &&
         std::visit([&b](const auto& shape) { return SameAs(shape, std::get<std::decay_t<decltype(shape)>>(b)); }, a);
}

bool IsUprightBox(const Shape& shape) {
  const Box* box = std::get_if<Box>(&shape);
  return box != nullptr && box->rotation.x == 0 && box->rotation.y == 0 && box->rotation.z == 0;
}

bool Inside(const Aabb& inner, const Aabb& outer) {
  return outer.min.x <= inner.min.x && inner.max.x <= outer.max.x && outer.min.y <= inner.min.y &&
         inner.max.y <= outer.max.y && outer.min.z <= inner.min.z && inner.max.z <= outer.max.z;
}

// Most trigger volumes are upright boxes, whose bounds are the box itself:
// what lies within those bounds overlaps without a closer look.
bool ShapesOverlap(const Shape& a, const Aabb& aBounds, const Shape& b, const Aabb& bBounds) {
  if (IsUprightBox(b) && Inside(aBounds, bBounds)) return true;
  if (IsUprightBox(a) && Inside(bBounds, aBounds)) return true;
  return Overlaps(a, b);
}

// The last freed slot, or a new one at the end.
template <class T>
int TakeSlot(std::vector<T>& slots, std::vector<int>& freed) {
  if (freed.empty()) {
    slots.emplace_back();
    return static_cast<int>(slots.size()) - 1;
  }
  const int slot = freed.back();
  freed.pop_back();
  return slot;
}

Collider* ColliderAt(Handle handle) {
  return static_cast<Collider*>(static_cast<Component*>(HandleTable::Resolve(handle)));
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), grid_(kCellSize) {}

// Registration.

PhysicsWorld::Proxy& PhysicsWorld::ProxyOf(const Collider& collider) {
  return proxies_[static_cast<std::size_t>(collider.proxy_)];
}

template <class Visit>
void PhysicsWorld::ForEachColliderBelow(const SceneObject& root, const Visit& visit) {
  // The world watches the placement of its registered colliders, and of
  // nothing else.
  root.ForEachPlacementWatcher([&visit](Component& watcher) { visit(static_cast<Collider&>(watcher)); });
  // Mostly a tuft's own trigger and nothing below: its children stay untouched.
  if (!root.IsPlacementWatchedBelow()) return;
  for (const SceneObject* child : root.Children()) {
    if (child->Parent() == &root && child->IsPlacementWatched()) ForEachColliderBelow(*child, visit);
  }
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.proxy_ >= 0) return;
  const int id = TakeSlot(proxies_, freeProxies_);
  collider.proxy_ = id;
  Proxy& proxy = ProxyOf(collider);
  proxy = Proxy{};
  proxy.collider = &collider;
  proxy.object = &collider.Object();
  proxy.serial = nextSerial_++;
  TakeShape(proxy, collider.WorldShape());
  proxy.trigger = collider.IsTrigger();
  engine_.GetScene().WatchPlacement(collider);
  grid_.Insert(id, BoundsOf(proxy.shape));
  Classify(id);
  NoteChanged(id);
  if (collider.MovesItself()) ClassifySubtree(collider.Object());
  if (IsObstacle(proxy)) WakeBodiesNear(grid_.Bounds(id));
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.proxy_ < 0) return;
  const int id = collider.proxy_;
  Proxy& proxy = ProxyOf(collider);
  const std::uint64_t serial = proxy.serial;
  const Aabb bounds = grid_.Bounds(id);
  const bool wasObstacle = IsObstacle(proxy);
  SetMoving(id, false);
  grid_.Remove(id);
  if (proxy.inObstacleGrid) obstacleGrid_.Remove(id);
  proxy = Proxy{};
  freeProxies_.push_back(id);
  collider.proxy_ = -1;
  engine_.GetScene().UnwatchPlacement(collider);
  if (collider.MovesItself()) ClassifyRiders(&collider);
  if (wasObstacle) WakeBodiesNear(bounds);
  if (pairs_.Empty()) return;
  // The leaving side gets nothing: its components are no longer running.
  const auto dropped = droppedPairs_.Borrow();
  pairs_.Drop(serial, *dropped);
  for (const TriggerPair& pair : *dropped) {
    const bool first = pair.first == serial;
    Notify(TriggerEvent::Leave, first ? pair.secondCollider : pair.firstCollider, first ? pair.second : pair.first,
           collider.GetHandle(), serial);
  }
}

void PhysicsWorld::NoteShapeChanged(Collider& collider) {
  Proxy& proxy = ProxyOf(collider);
  if (proxy.dirty) return;
  proxy.dirty = true;
  dirty_.push_back(collider.proxy_);
}

void PhysicsWorld::NoteTriggerChanged(Collider& collider) {
  Proxy& proxy = ProxyOf(collider);
  const bool wasObstacle = IsObstacle(proxy);
  proxy.trigger = collider.IsTrigger();
  UpdateObstacleGrid(collider.proxy_);
  NoteChanged(collider.proxy_);
  // Turning solid into trigger takes a support away; the other way round
  // puts one in a sleeping body's way.
  if (wasObstacle != IsObstacle(proxy)) WakeBodiesNear(grid_.Bounds(collider.proxy_));
}

void PhysicsWorld::AddBody(RigidBody& body) {
  if (body.slot_ >= 0) return;
  body.slot_ = TakeSlot(bodies_, freeBodies_);
  BodyEntry& entry = bodies_[static_cast<std::size_t>(body.slot_)];
  ResetBodyEntry(entry);
  entry.body = &body;
  entry.position = body.GetTransform().Position();
  entry.rotation = body.GetTransform().Rotation();
  entry.wasKinematic = body.isKinematic_;
  ClassifySubtree(body.Object());
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  if (body.slot_ < 0) return;
  ResetBodyEntry(bodies_[static_cast<std::size_t>(body.slot_)]);
  freeBodies_.push_back(body.slot_);
  body.slot_ = -1;
  ClassifyRiders(&body);
}

void PhysicsWorld::ResetBodyEntry(BodyEntry& entry) {
  // Pooled pieces come and go all the time: their slot keeps its list.
  std::vector<int> colliders = std::move(entry.colliders);
  colliders.clear();
  entry = BodyEntry{};
  entry.colliders = std::move(colliders);
}

Vector3 PhysicsWorld::SpinFromImpulse(RigidBody& body, const Vector3& torqueImpulse) const {
  // The same collider the step takes its mass from: the first solid rider.
  // Riders sit on the body's object or below it; walking those is cheaper
  // than walking every moving collider for each throw.
  const Proxy* first = nullptr;
  ForEachColliderBelow(body.Object(), [&](const Collider& collider) {
    const Proxy& proxy = ProxyOf(collider.proxy_);
    if (proxy.body != &body || proxy.trigger) return;
    if (first == nullptr || proxy.serial < first->serial) first = &proxy;
  });
  const Shape shape = first != nullptr ? first->shape : Shape{Sphere{}};
  return ApplyInverseInertia(shape, body.material_.mass, torqueImpulse);
}

// Classification: what a collider rides on decides when it is synced and
// what it may touch.

void PhysicsWorld::Classify(int id) {
  Proxy& proxy = proxies_[static_cast<std::size_t>(id)];
  const Collider& collider = *proxy.collider;
  RigidBody* body = collider.AttachedBody();
  proxy.body = body != nullptr && body->slot_ >= 0 ? body : nullptr;
  proxy.mover = nullptr;
  for (const SceneObject* object = &collider.Object(); object != nullptr && proxy.mover == nullptr;
       object = object->Parent()) {
    for (const auto& component : object->Components()) {
      const auto* candidate = dynamic_cast<const Collider*>(component.get());
      if (candidate != nullptr && candidate->MovesItself() && candidate->proxy_ >= 0) {
        proxy.mover = candidate;
        break;
      }
    }
  }
  SetMoving(id, proxy.body != nullptr || proxy.mover != nullptr);
  UpdateObstacleGrid(id);
  NoteChanged(id);
}

void PhysicsWorld::ClassifySubtree(SceneObject& root) {
  ForEachColliderBelow(root, [this](const Collider& collider) { Classify(collider.proxy_); });
}

void PhysicsWorld::ClassifyRiders(const void* carrier) {
  // Classifying takes riders off the moving list: walk a copy.
  riders_ = moving_;
  for (const int id : riders_) {
    const Proxy& proxy = ProxyOf(id);
    if (proxy.body == carrier || proxy.mover == carrier) Classify(id);
  }
}

void PhysicsWorld::SetMoving(int id, bool moving) {
  Proxy& proxy = proxies_[static_cast<std::size_t>(id)];
  if (proxy.moving == moving) return;
  proxy.moving = moving;
  if (moving) {
    moving_.push_back(id);
    return;
  }
  moving_.erase(std::find(moving_.begin(), moving_.end(), id));
  // Left where it was last synced; take its placement now.
  proxy.dirty = true;
  dirty_.push_back(id);
}

void PhysicsWorld::Sync(int id) {
  Proxy& proxy = proxies_[static_cast<std::size_t>(id)];
  proxy.dirty = false;
  const Shape shape = proxy.collider->WorldShape();
  // A sphere turned, or a capsule turned about its own axis: nothing a pair
  // or a query sees has changed, so nothing is searched again.
  if (SameShape(shape, proxy.shape)) {
    TakeShape(proxy, proxy.shape);
    return;
  }
  NoteChanged(id);
  const Aabb before = grid_.Bounds(id);
  TakeShape(proxy, shape);
  const Aabb after = BoundsOf(proxy.shape);
  if (SameBounds(before, after)) return;
  grid_.Move(id, after);
  if (proxy.inObstacleGrid) obstacleGrid_.Move(id, after);
  if (IsObstacle(proxy)) WakeBodiesNear(before.Union(after));
}

void PhysicsWorld::TakeShape(Proxy& proxy, const Shape& shape) {
  proxy.shape = shape;
  const Transform& placement = proxy.object->GetTransform();
  proxy.localPosition = placement.LocalPosition();
  proxy.localRotation = placement.LocalRotation();
  proxy.localScale = placement.LocalScale();
  proxy.roundAboutUp = proxy.collider->IsRoundAboutUp();
}

bool PhysicsWorld::OnlySpun(const Proxy& proxy) {
  if (!proxy.roundAboutUp) return false;
  const Transform& placement = proxy.object->GetTransform();
  if (placement.LocalPosition() != proxy.localPosition || placement.LocalScale() != proxy.localScale) return false;
  // The turn since the shape was taken, in the object's own axes: about y
  // alone when it has no x or z part. Measured from the taken shape, so
  // tiny tilts never add up unseen.
  constexpr float kTilt = 1e-6f;
  const Quaternion turn = Quaternion::Inverse(proxy.localRotation) * placement.LocalRotation();
  return std::abs(turn.x) <= kTilt && std::abs(turn.z) <= kTilt;
}

void PhysicsWorld::UpdateObstacleGrid(int id) {
  Proxy& proxy = proxies_[static_cast<std::size_t>(id)];
  const bool obstacle = IsObstacle(proxy);
  if (obstacle == proxy.inObstacleGrid) return;
  proxy.inObstacleGrid = obstacle;
  if (obstacle) {
    obstacleGrid_.Insert(id, grid_.Bounds(id));
  } else {
    obstacleGrid_.Remove(id);
  }
}

bool PhysicsWorld::IsObstacle(const Proxy& proxy) const {
  return !proxy.trigger && proxy.mover == nullptr && (proxy.body == nullptr || proxy.body->isKinematic_);
}

bool PhysicsWorld::IsFindable(const Proxy& proxy) const {
  return proxy.serial != 0 && !proxy.object->IsPendingDestroy();
}

bool PhysicsWorld::IsRegisteredAs(const Collider& collider, std::uint64_t serial) const {
  return collider.proxy_ >= 0 && ProxyOf(collider.proxy_).serial == serial;
}

void PhysicsWorld::WakeBodiesNear(const Aabb& bounds) {
  grid_.Query(bounds.Expanded(kWakeMargin), [&](int id) {
    RigidBody* body = ProxyOf(id).body;
    if (body != nullptr && body->sleeping_ && !body->isKinematic_) body->WakeUp();
  });
}

void PhysicsWorld::WakeAll() {
  for (const BodyEntry& entry : bodies_) {
    if (entry.body != nullptr) entry.body->WakeUp();
  }
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  WakeAll();
}

void PhysicsWorld::SetGround(std::optional<float> height) {
  ground_ = height;
  WakeAll();
}

// The step.

void PhysicsWorld::Step(float deltaTime) {
  // Written so that NaN, like no time or negative time, simulates nothing.
  const float simulated = deltaTime > 0 ? std::min(deltaTime, kLongestFrame) : 0.0f;
  SyncMovedStatics();
  SyncBodies(simulated);
  if (simulated > 0) Simulate(simulated);
  UpdateTriggerPairs();
}

void PhysicsWorld::SyncMovedStatics() {
  engine_.GetScene().TakeMovedObjects([this](const Scene::MovedObject& moved) {
    // A new parent may carry the colliders below, or stop carrying them.
    if (moved.newParent) ClassifySubtree(*moved.object);
    // Bodies' own writes land here too; syncing their colliders again finds
    // them as they were, but a scale written by game code, which does not
    // place the body, is taken here even while it sleeps.
    // Synced on the spot while at hand, unless already listed as changed.
    ForEachColliderBelow(*moved.object, [this, &moved](const Collider& collider) {
      const Proxy& proxy = ProxyOf(collider.proxy_);
      if (proxy.dirty) return;
      // A parent that moved is listed itself and takes its children along.
      if (proxy.object == moved.object && !moved.newParent && OnlySpun(proxy)) return;
      Sync(collider.proxy_);
    });
  });
  // Syncing may mark more, for the next step.
  syncing_.swap(dirty_);
  for (const int id : syncing_) {
    if (ProxyOf(id).dirty) Sync(id);
  }
  syncing_.clear();
}

void PhysicsWorld::SyncBodies(float deltaTime) {
  for (BodyEntry& entry : bodies_) {
    RigidBody* body = entry.body;
    if (body == nullptr) continue;
    const Vector3 position = body->GetTransform().Position();
    const Quaternion rotation = body->GetTransform().Rotation();
    entry.placed = position != entry.position || rotation != entry.rotation;
    if (body->isKinematic_) {
      entry.kinematicVelocity = deltaTime > 0 ? (position - entry.position) / deltaTime : Vector3::Zero();
    } else if (entry.placed) {
      body->WakeUp();  // placed by game code
    }
    entry.position = position;
    entry.rotation = rotation;
    if (body->isKinematic_ != entry.wasKinematic) {
      // What rested on its solid colliders may lose its support, or gain one.
      entry.wasKinematic = body->isKinematic_;
      for (const int id : moving_) {
        if (ProxyOf(id).body != body) continue;
        UpdateObstacleGrid(id);
        if (!ProxyOf(id).trigger) WakeBodiesNear(grid_.Bounds(id));
      }
    }
  }
  // A free body's colliders are where its last step left them, unless game
  // code placed it since (changes below it were noted as dirty).
  for (const int id : moving_) {
    const RigidBody* body = ProxyOf(id).body;
    if (body == nullptr || body->isKinematic_ || bodies_[static_cast<std::size_t>(body->slot_)].placed) Sync(id);
  }
}

void PhysicsWorld::CollectBodyColliders() {
  for (BodyEntry& entry : bodies_) entry.colliders.clear();
  for (const int id : moving_) {
    const Proxy& proxy = ProxyOf(id);
    if (proxy.body != nullptr) bodies_[static_cast<std::size_t>(proxy.body->slot_)].colliders.push_back(id);
  }
  for (BodyEntry& entry : bodies_) {
    std::sort(entry.colliders.begin(), entry.colliders.end(),
              [&](int a, int b) { return ProxyOf(a).serial < ProxyOf(b).serial; });
  }
}

void PhysicsWorld::Simulate(float deltaTime) {
  const int substeps = std::clamp(static_cast<int>(std::ceil(deltaTime / kMaxSubstep)), 1, kMaxSubsteps);
  CollectBodyColliders();
  for (BodyEntry& entry : bodies_) {
    const RigidBody* body = entry.body;
    if (body == nullptr || body->isKinematic_ || body->sleeping_) continue;
    // A body whose shape is beyond what floats hold waits where it is, its
    // colliders kept in step so it goes on once they fit again.
    if (FitsInFloats(entry)) AdvanceBody(entry, deltaTime, substeps);
    for (const int id : entry.colliders) Sync(id);
  }
}

bool PhysicsWorld::FitsInFloats(const BodyEntry& entry) const {
  return std::all_of(entry.colliders.begin(), entry.colliders.end(),
                     [&](int id) { return IsFinite(grid_.Bounds(id)); });
}

void PhysicsWorld::AdvanceBody(BodyEntry& entry, float deltaTime, int substeps) {
  RigidBody& body = *entry.body;
  Transform& transform = body.GetTransform();
  // Content may have written a rotation of another length.
  entry.rotation = entry.rotation.Normalized();
  const Proxy* massProxy = nullptr;
  bodyShapes_.clear();
  Aabb reach{entry.position, entry.position};
  float farthest = 0;
  for (const int id : entry.colliders) {
    const Proxy& proxy = ProxyOf(id);
    if (proxy.trigger) continue;
    if (massProxy == nullptr) massProxy = &proxy;
    reach = reach.Union(grid_.Bounds(id));
  }
  const Vector3 centerOfMass = massProxy != nullptr ? CenterOf(massProxy->shape) : entry.position;
  for (const int id : entry.colliders) {
    const Proxy& proxy = ProxyOf(id);
    if (proxy.trigger) continue;
    // The mass shape leads: it gives the inertia.
    const Shape local = LocalizeShape(proxy.shape, centerOfMass, entry.rotation);
    farthest = std::max(farthest, ReachOf(local));
    if (&proxy == massProxy) {
      bodyShapes_.insert(bodyShapes_.begin(), local);
    } else {
      bodyShapes_.push_back(local);
    }
  }

  BodyState state{centerOfMass, entry.rotation, body.velocity_, body.angularVelocity_};
  const float travel = (state.velocity.Length() + state.angularVelocity.Length() * farthest) * deltaTime +
                       0.5f * gravity_.Length() * deltaTime * deltaTime + kObstacleMargin;
  GatherObstacles(entry, reach.Expanded(travel));
  const Surroundings surroundings{gravity_, ground_, &obstacles_};
  solver_.Advance(state, body.material_, bodyShapes_, surroundings, deltaTime, substeps);

  if (!IsFinite(state.centerOfMass) || !IsFinite(state.rotation) || !IsFinite(state.velocity) ||
      !IsFinite(state.angularVelocity)) {
    // Speeds beyond what floats can carry: the body stops where it was.
    state = BodyState{centerOfMass, entry.rotation, Vector3::Zero(), Vector3::Zero()};
  }
  // The object's origin keeps its place relative to the centre of mass.
  const Vector3 originFromCenter = Quaternion::Inverse(entry.rotation) * (entry.position - centerOfMass);
  transform.SetPosition(state.centerOfMass + state.rotation * originFromCenter);
  transform.SetRotation(state.rotation);
  entry.position = transform.Position();
  entry.rotation = transform.Rotation();
  body.velocity_ = state.velocity;
  body.angularVelocity_ = LimitSpin(state.angularVelocity, body.material_.maxAngularVelocity);

  const bool still = state.velocity.SqrLength() < kSleepSpeed * kSleepSpeed &&
                     state.angularVelocity.SqrLength() < kSleepSpin * kSleepSpin;
  body.stillTime_ = still ? body.stillTime_ + deltaTime : 0.0f;
  if (body.stillTime_ >= kTimeToSleep) {
    body.sleeping_ = true;
    body.velocity_ = Vector3::Zero();
    body.angularVelocity_ = Vector3::Zero();
  }
}

void PhysicsWorld::GatherObstacles(const BodyEntry& entry, const Aabb& reach) {
  Collect(
      obstacleGrid_, reach, [&](const Proxy& proxy) { return proxy.body != entry.body; }, found_);
  obstacles_.clear();
  for (const int id : found_) {
    const Proxy& proxy = ProxyOf(id);
    const Vector3 velocity = proxy.body != nullptr
                                 ? bodies_[static_cast<std::size_t>(proxy.body->slot_)].kinematicVelocity
                                 : Vector3::Zero();
    obstacles_.push_back(Obstacle{proxy.shape, obstacleGrid_.Bounds(id), velocity});
  }
}

// Triggers.

bool PhysicsWorld::MayPair(const Proxy& a, const Proxy& b) const {
  // The proxies' own fields first: reaching into the objects costs more.
  if (!a.trigger && !b.trigger) return false;
  // Parts of one moving thing do not trigger one another.
  const void* carrierA = a.body != nullptr ? static_cast<const void*>(a.body) : a.mover;
  const void* carrierB = b.body != nullptr ? static_cast<const void*>(b.body) : b.mover;
  if (carrierA != nullptr && carrierA == carrierB) return false;
  return a.object != b.object && IsFindable(b);
}

void PhysicsWorld::NoteChanged(int id) {
  Proxy& proxy = proxies_[static_cast<std::size_t>(id)];
  proxy.changedAt = pairSearch_;
  if (!proxy.moving) changedStatics_.push_back(id);
}

bool PhysicsWorld::IsResting(const Proxy& proxy) const {
  return proxy.body != nullptr && proxy.body->sleeping_ && !proxy.body->isKinematic_ && proxy.changedAt != pairSearch_;
}

void PhysicsWorld::UpdateTriggerPairs() {
  pairs_.BeginStep();
  // Every pair that can report has a moving side, so moving colliders look
  // around, except resting ones: their pairs are kept, and a static
  // collider that changed looks for resting ones instead.
  resting_.clear();
  for (const int id : moving_) {
    const Proxy& proxy = ProxyOf(id);
    if (!IsFindable(proxy)) continue;
    if (IsResting(proxy)) {
      resting_.push_back(id);
    } else {
      FindPairsOf(id);
    }
  }
  FindRestingPairs();
  KeepRestingPairs();
  changedStatics_.clear();
  ++pairSearch_;  // what handlers change counts for the next search
  pairs_.Settle(entering_, leaving_);
  // Handlers may start another step's worth of changes; work on copies.
  delivering_ = leaving_;
  for (const TriggerPair& pair : delivering_) DeliverPair(TriggerEvent::Leave, pair);
  delivering_ = entering_;
  for (const TriggerPair& pair : delivering_) {
    const Collider* a = ColliderAt(pair.firstCollider);
    const Collider* b = ColliderAt(pair.secondCollider);
    // An earlier handler may have hidden or destroyed either side.
    if (a == nullptr || b == nullptr || !IsRegisteredAs(*a, pair.first) || !IsRegisteredAs(*b, pair.second) ||
        a->Object().IsPendingDestroy() || b->Object().IsPendingDestroy()) {
      continue;
    }
    pairs_.Insert(pair);
    DeliverPair(TriggerEvent::Enter, pair);
  }
}

void PhysicsWorld::FindPairsOf(int id) {
  const Proxy& proxy = ProxyOf(id);
  grid_.Query(grid_.Bounds(id), [&](int otherId) {
    const Proxy& other = ProxyOf(otherId);
    // A pair of two searching moving colliders is taken from the earlier.
    const bool otherSearches = other.moving && !IsResting(other);
    if (otherId == id || (otherSearches && other.serial < proxy.serial) || !MayPair(proxy, other)) return;
    if (ShapesOverlap(proxy.shape, grid_.Bounds(id), other.shape, grid_.Bounds(otherId))) AddPair(proxy, other);
  });
}

void PhysicsWorld::FindRestingPairs() {
  // Listed once per change, and a slot may have been freed or reused since.
  std::sort(changedStatics_.begin(), changedStatics_.end());
  changedStatics_.erase(std::unique(changedStatics_.begin(), changedStatics_.end()), changedStatics_.end());
  std::erase_if(changedStatics_, [this](int id) { return !IsChangedStatic(ProxyOf(id)); });
  // The same pairs from either side: a field of turning trigger volumes
  // looks from the few pieces at rest among it.
  if (resting_.size() < changedStatics_.size()) {
    for (const int id : resting_) FindChangedStaticsNear(id);
  } else {
    for (const int id : changedStatics_) FindRestingPairsOf(id);
  }
}

bool PhysicsWorld::IsChangedStatic(const Proxy& proxy) const {
  return proxy.serial != 0 && !proxy.moving && proxy.changedAt == pairSearch_ && IsFindable(proxy);
}

void PhysicsWorld::FindChangedStaticsNear(int restingId) {
  const Proxy& resting = ProxyOf(restingId);
  grid_.Query(grid_.Bounds(restingId), [&](int otherId) {
    const Proxy& other = ProxyOf(otherId);
    if (!IsChangedStatic(other) || !MayPair(other, resting)) return;
    if (ShapesOverlap(other.shape, grid_.Bounds(otherId), resting.shape, grid_.Bounds(restingId))) {
      AddPair(other, resting);
    }
  });
}

void PhysicsWorld::FindRestingPairsOf(int id) {
  const Proxy& proxy = ProxyOf(id);
  grid_.Query(grid_.Bounds(id), [&](int otherId) {
    const Proxy& other = ProxyOf(otherId);
    if (!other.moving || !IsResting(other) || !MayPair(proxy, other)) return;
    if (ShapesOverlap(proxy.shape, grid_.Bounds(id), other.shape, grid_.Bounds(otherId))) AddPair(proxy, other);
  });
}

void PhysicsWorld::KeepRestingPairs() {
  // A side searches when it is moving and not resting, or a static that
  // changed: such pairs were found anew above.
  const auto searches = [&](const Proxy& proxy) {
    return proxy.moving ? !IsResting(proxy) : proxy.changedAt == pairSearch_;
  };
  for (const TriggerPair& pair : pairs_.Touching()) {
    const Collider* first = ColliderAt(pair.firstCollider);
    const Collider* second = ColliderAt(pair.secondCollider);
    if (first == nullptr || second == nullptr || !IsRegisteredAs(*first, pair.first) ||
        !IsRegisteredAs(*second, pair.second)) {
      continue;
    }
    const Proxy& a = ProxyOf(first->proxy_);
    const Proxy& b = ProxyOf(second->proxy_);
    if (searches(a) || searches(b) || !IsFindable(a) || !MayPair(a, b)) continue;
    pairs_.Add(pair);
  }
}

void PhysicsWorld::AddPair(const Proxy& a, const Proxy& b) {
  const bool aFirst = a.serial < b.serial;
  const Proxy& first = aFirst ? a : b;
  const Proxy& second = aFirst ? b : a;
  pairs_.Add(TriggerPair{first.serial, second.serial, first.collider->GetHandle(), second.collider->GetHandle()});
}

void PhysicsWorld::DeliverPair(TriggerEvent event, const TriggerPair& pair) {
  // The trigger's object hears first; of two triggers, the earlier one's.
  const Collider* first = ColliderAt(pair.firstCollider);
  const bool triggerFirst = first == nullptr || first->IsTrigger();
  const Handle a = triggerFirst ? pair.firstCollider : pair.secondCollider;
  const Handle b = triggerFirst ? pair.secondCollider : pair.firstCollider;
  const std::uint64_t aSerial = triggerFirst ? pair.first : pair.second;
  const std::uint64_t bSerial = triggerFirst ? pair.second : pair.first;
  Notify(event, a, aSerial, b, bSerial);
  Notify(event, b, bSerial, a, aSerial);
}

void PhysicsWorld::Notify(TriggerEvent event, Handle receiver, std::uint64_t receiverSerial, Handle other,
                          std::uint64_t otherSerial) {
  // Indexed, and everything re-checked per call: a handler may add
  // components, hide objects or destroy them.
  for (std::size_t index = 0;; ++index) {
    Collider* self = ColliderAt(receiver);
    Collider* counterpart = ColliderAt(other);
    if (self == nullptr || counterpart == nullptr || !IsRegisteredAs(*self, receiverSerial)) return;
    if (event == TriggerEvent::Enter &&
        (!IsRegisteredAs(*counterpart, otherSerial) || self->Object().IsPendingDestroy() ||
         counterpart->Object().IsPendingDestroy())) {
      return;
    }
    const auto& components = self->Object().Components();
    if (index >= components.size()) return;
    Component& component = *components[index];
    if (!component.IsRunning()) continue;
    if (event == TriggerEvent::Enter) {
      component.OnTriggerEnter(*counterpart);
    } else {
      component.OnTriggerLeave(*counterpart);
    }
  }
}

// Queries.

template <class Filter>
void PhysicsWorld::Collect(const BroadphaseGrid& grid, const Aabb& bounds, Filter&& filter,
                           std::vector<int>& ids) const {
  ids.clear();
  grid.Query(bounds, [&](int id) {
    const Proxy& proxy = ProxyOf(id);
    if (IsFindable(proxy) && filter(proxy)) ids.push_back(id);
  });
  std::sort(ids.begin(), ids.end(), [&](int a, int b) { return ProxyOf(a).serial < ProxyOf(b).serial; });
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask, std::vector<Collider*>& found,
                                 TriggerQuery triggers) const {
  found.clear();
  const Shape sphere = Sphere{center, radius};
  const Aabb bounds = BoundsOf(sphere);
  Collect(
      grid_, bounds,
      [&](const Proxy& proxy) {
        const Collider& collider = *proxy.collider;
        return InMask(mask, collider.Object().Layer()) && (triggers == TriggerQuery::Include || !proxy.trigger) &&
               ShapesOverlap(sphere, bounds, proxy.shape, BoundsOf(proxy.shape));
      },
      found_);
  for (const int id : found_) found.push_back(ProxyOf(id).collider);
}

void PhysicsWorld::ForEachSolid(const Aabb& bounds, LayerMask mask, const Collider* ignore,
                                const std::function<void(Collider&)>& visit) const {
  const auto ids = solidIds_.Borrow();
  Collect(
      grid_, bounds,
      [&](const Proxy& proxy) {
        const Collider& collider = *proxy.collider;
        return &collider != ignore && !proxy.trigger && InMask(mask, collider.Object().Layer());
      },
      *ids);
  const auto solids = solidHandles_.Borrow();
  for (const int id : *ids) solids->emplace_back(ProxyOf(id).collider->GetHandle(), ProxyOf(id).serial);
  for (const auto& [handle, serial] : *solids) {
    Collider* collider = ColliderAt(handle);
    if (collider != nullptr && IsRegisteredAs(*collider, serial)) visit(*collider);
  }
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit) const {
  const Vector3 unit = direction.Normalized();
  if (unit == Vector3::Zero() || !(maxDistance >= 0)) return false;
  const Vector3 end = origin + unit * maxDistance;
  Collect(
      grid_, Aabb{Vector3::Min(origin, end), Vector3::Max(origin, end)},
      [&](const Proxy& proxy) { return !proxy.trigger && InMask(mask, proxy.collider->Object().Layer()); }, found_);
  bool any = false;
  for (const int id : found_) {
    const auto candidate = engine::Raycast(ProxyOf(id).shape, origin, unit, maxDistance);
    if (!candidate || (any && candidate->distance >= hit.distance)) continue;
    hit = RaycastHit{ProxyOf(id).collider, candidate->point, candidate->normal, candidate->distance};
    any = true;
  }
  if (!ground_) return any;
  const float height = *ground_;
  float groundDistance = 0;
  if (origin.y > height) {
    if (unit.y >= 0) return any;
    groundDistance = (height - origin.y) / unit.y;
  }
  if (groundDistance > maxDistance || (any && groundDistance >= hit.distance)) return any;
  hit = RaycastHit{nullptr, origin + unit * groundDistance, Vector3::Up(), groundDistance};
  return true;
}

}  // namespace engine
