/*
 * Keeps inactive copies of prefabs in one queue per tag and hands them out again. BuildPools fills
 * the queues once, and the public requests call it first, so they work even before this
 * component's own set-up. SpawnFromPool walks the tag's queue for a free object and falls back to
 * Grow when there is none. Nothing is handed back explicitly: an object counts as free as soon as
 * it is inactive in the hierarchy.
 */
#include "world/ObjectPoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

// A function-local static is constructed on first use, so the slot exists whenever Instance or
// OnCreate asks.
engine::InstanceSlot<ObjectPoolManager>& Slot() {
  static engine::InstanceSlot<ObjectPoolManager> slot;
  return slot;
}

}  // namespace

ObjectPoolManager* ObjectPoolManager::Instance() { return Slot().Get(); }

void ObjectPoolManager::Pool::DescribeRecord(engine::RecordTypeBuilder<Pool>& record) {
  record.Field("tag", &Pool::tag)
      .Field("prefab", &Pool::prefab)
      .Required()
      .Field("size", &Pool::size)
      .Range(0, kMostCopies);
}

// No check refuses a tag given twice: the stage still loads, and the log
// says which pool was left out.
void ObjectPoolManager::Describe(engine::ComponentTypeBuilder<ObjectPoolManager>& type) {
  type.Name("ObjectPoolManager")
      .Field("pools", &ObjectPoolManager::pools)
      .Operation("IsPoolExhausted", &ObjectPoolManager::IsPoolExhausted);
}

void ObjectPoolManager::OnCreate() {
  // If the slot cannot be claimed, the whole object goes, not just this component.
  if (!Slot().Claim(*this)) GetScene().Destroy(Object());
}

void ObjectPoolManager::OnSetUp() { BuildPools(); }

void ObjectPoolManager::BuildPools() {
  if (built_) return;
  // Set before the loop, so a request that arrives while copies are being made returns at once
  // instead of building again.
  built_ = true;
  for (const Pool& pool : pools) AddPool(pool);
}

void ObjectPoolManager::AddPool(const Pool& pool) {
  if (poolDictionary_.contains(pool.tag)) {
    GetLog().Error("[ObjectPoolManager] Pool with tag " + pool.tag + " is listed twice; the later one is skipped.");
    return;
  }
  // The entry is made even when the prefab is null; a spawn then finds the tag, has nothing to
  // look at and ends in Grow's error.
  Queue& queue = poolDictionary_[pool.tag];
  if (const engine::SceneObject* prefab = pool.prefab.Get()) {
    // The upper bound is what remains of the shared budget and cannot drop below zero. With sizes
    // 2000, 2000 and 500, the third pool gets only 96 copies.
    const int copies = std::clamp(pool.size, 0, kMostCopiesAtSetUp - copiesAtSetUp_);
    copiesAtSetUp_ += copies;
    for (int i = 0; i < copies; ++i) {
      engine::SceneObject& copy = GetScene().Instantiate(*prefab);
      // Inactive is what marks a copy as free.
      copy.SetActive(false);
      queue.PushBack(copy);
    }
  }
  prefabDictionary_[pool.tag] = pool.prefab;
}

engine::SceneObject* ObjectPoolManager::SpawnFromPool(const std::string& tag, const engine::Vector3& position,
                                                      const engine::Quaternion& rotation) {
  BuildPools();
  const auto found = poolDictionary_.find(tag);
  if (found == poolDictionary_.end()) {
    GetLog().Warning("[ObjectPoolManager] Pool with tag " + tag + " doesn't exist.");
    return nullptr;
  }
  Queue& queue = found->second;
  // Each object is looked at once; a full turn leaves the order as it was.
  for (std::size_t i = 0, count = queue.Size(); i < count; ++i) {
    engine::SceneObject* candidate = queue.Front();
    // Moved whether or not it is free, which keeps the cyclic order. An empty queue never gets
    // here, so Front and the modulo always have an element.
    queue.MoveFrontToBack();
    if (!IsFree(candidate)) continue;
    candidate->GetTransform().SetPosition(position);
    candidate->GetTransform().SetRotation(rotation);
    // Activated last, so activation hooks see the new position and rotation.
    candidate->SetActive(true);
    return candidate;
  }
  return Grow(tag, queue, position, rotation);
}

engine::SceneObject* ObjectPoolManager::Grow(const std::string& tag, Queue& queue, const engine::Vector3& position,
                                             const engine::Quaternion& rotation) {
  const auto prefab = prefabDictionary_.find(tag);
  if (prefab == prefabDictionary_.end() || prefab->second.Get() == nullptr) {
    GetLog().Error("[ObjectPoolManager] No prefab found for tag '" + tag + "' during dynamic expand.");
    return nullptr;
  }
  engine::SceneObject& copy = GetScene().Instantiate(*prefab->second, position, rotation);
  // Joins the queue for good, so the pool keeps its larger size.
  queue.PushBack(copy);
  copy.SetActive(true);
  GetLog().Warning("[ObjectPoolManager] Pool '" + tag + "' exhausted. Created new instance.");
  return &copy;
}

void ObjectPoolManager::RegisterExistingObject(const std::string& tag, engine::SceneObject& obj) {
  // The listed pools must come first: a tag registered earlier would make AddPool take the listed
  // pool for a duplicate and skip it.
  BuildPools();
  obj.SetActive(false);
  poolDictionary_[tag].PushBack(obj);
}

bool ObjectPoolManager::IsPoolExhausted(const std::string& tag) {
  BuildPools();
  const auto found = poolDictionary_.find(tag);
  // An unknown tag also counts as exhausted.
  return found == poolDictionary_.end() || !found->second.HasFree();
}

// Destroyed by someone else, or on its way out: never handed out again.
bool ObjectPoolManager::IsFree(const engine::SceneObject* object) {
  return object != nullptr && !object->IsPendingDestroy() && !object->ActiveInHierarchy();
}

void ObjectPoolManager::Queue::PushBack(engine::SceneObject& object) {
  // Brings the front to index 0, so that appending really adds at the back. With A B C and front_
  // at 1, the order becomes B C A, and D then follows A.
  std::rotate(objects_.begin(), objects_.begin() + static_cast<std::ptrdiff_t>(front_), objects_.end());
  front_ = 0;
  objects_.emplace_back(object);
}

bool ObjectPoolManager::Queue::HasFree() const {
  return std::any_of(objects_.begin(), objects_.end(), [](const auto& object) { return IsFree(object.Get()); });
}

}  // namespace game
