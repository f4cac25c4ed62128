#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace game {

// The stage's store of reusable objects (pieces, fragments, flying tokens),
// one pool per tag, each made from a template at set-up. A spawn hands out
// the free object of the tag handed out longest ago; an object is free again
// once it has deactivated itself. An exhausted pool grows by one copy.
class ObjectPoolManager : public engine::ComponentOf<ObjectPoolManager> {
 public:
  // A pool's size: far more than a stage ever has out at once.
  static constexpr int kMostCopies = 2000;
  // Copies made at set-up, all pools together; the pools after that many
  // start short and grow a copy per spawn, so no stage builds more in one
  // frame than this however many pools it lists.
  static constexpr int kMostCopiesAtSetUp = 4096;

  struct Pool {
    std::string tag;
    engine::Ref<engine::SceneObject> prefab;
    int size = 0;
    static void DescribeRecord(engine::RecordTypeBuilder<Pool>& record);
  };

  static void Describe(engine::ComponentTypeBuilder<ObjectPoolManager>& type);
  static ObjectPoolManager* Instance();

  std::vector<Pool> pools;

  // Placed and active, its activation hooks already run; null when the tag
  // has no pool, or when it cannot grow.
  engine::SceneObject* SpawnFromPool(const std::string& tag, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
  // Deactivates `obj` and adds it to the tag's pool; such a tag cannot grow.
  void RegisterExistingObject(const std::string& tag, engine::SceneObject& obj);
  bool IsPoolExhausted(const std::string& tag);

 protected:
  void OnCreate() override;
  void OnSetUp() override;

 private:
  // A pool's objects in hand-out order, the front handed out longest ago.
  // Handing out only moves the front to the back, which a ring does without
  // touching memory, so a warm pool never allocates.
  class Queue {
   public:
    std::size_t Size() const { return objects_.size(); }
    engine::SceneObject* Front() const { return objects_[front_].Get(); }
    void MoveFrontToBack() { front_ = (front_ + 1) % objects_.size(); }
    void PushBack(engine::SceneObject& object);
    bool HasFree() const;

   private:
    std::vector<engine::Ref<engine::SceneObject>> objects_;
    std::size_t front_ = 0;
  };

  // Built once, at set-up or by the first request that comes before it.
  void BuildPools();
  void AddPool(const Pool& pool);
  engine::SceneObject* Grow(const std::string& tag, Queue& queue, const engine::Vector3& position,
                            const engine::Quaternion& rotation);
  static bool IsFree(const engine::SceneObject* object);

  std::map<std::string, Queue, std::less<>> poolDictionary_;
  std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> prefabDictionary_;
  int copiesAtSetUp_ = 0;
  bool built_ = false;
};

}  // namespace game
