#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ScratchLists.h"

namespace engine {

class Engine;

// Owns every object and runs the scene's part of the frame. Objects and
// components are visited in the order they were made (a stage's objects in
// file order, tree order inside a template copy), so a run repeats exactly.
class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A live object: components added to it get their hooks at once.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // An object whose components get no hooks until Awaken, so a loader can
  // fill in a whole tree before any of it runs.
  SceneObject& CreateDormant(std::string name, SceneObject* parent = nullptr);
  // An object outside the world that is only ever copied.
  SceneObject& CreateTemplate(std::string name, SceneObject* parent = nullptr);
  // Runs the creation hooks of a dormant tree (and activation where active);
  // each object it makes active is reported as ActivityChanged first.
  void Awaken(SceneObject& root);

  // Copies a whole subtree with its components' field values; references
  // that pointed inside the original now point inside the copy.
  SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                           SceneObject* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

  // Destruction happens at the end of the frame; from now on the object's
  // components get no more steps and their routines end.
  void Destroy(SceneObject& object, float delaySeconds = 0);
  void KeepAcrossStageLoads(SceneObject& object);

  // Active, live objects only, in creation order.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // By path ("Root/Child"), among scene objects active or not; with twins
  // of a name, the first made wins.
  SceneObject* FindByPath(std::string_view path) const;
  std::vector<SceneObject*> Roots() const;
  std::size_t ObjectCount() const { return objects_.size() - freedSlots_; }

  // Steps of the frame, called by the engine in its order.
  void RunSetUp();
  void RunFrameSteps();
  void RunLateSteps();
  void FlushDestroyed();
  // Destroys at once everything a stage load replaces. The new stage's build
  // starts here: activity goes unreported until StageLoaded announces it.
  void DestroyStageObjects();
  // Tears everything down for good (the engine is closing).
  void DestroyAll();
  bool IsClosing() const { return closing_; }

  // For observers (the trace), which must not change the scene: an awake
  // object's activity in the hierarchy flipping through SetActive or a new
  // parent, or an active object waking (a template copy), before the hooks
  // run; and an object (the root of what goes) being destroyed by game code,
  // after which it reports nothing more. A stage's teardown and build report
  // nothing: what it built is there to walk once StageLoaded is heard.
  Signal<SceneObject&, bool>& ActivityChanged() { return activityChanged_; }
  Signal<SceneObject&>& Destroyed() { return destroyed_; }

  // Only the physics world, which takes the moved list, watches placement:
  // that of its colliders while they are in the world. Only an object with
  // something watched at or below it is listed when it moves, so moving what
  // nothing watches (a collider-less child, a visual) costs only the write.
  void WatchPlacement(Component& watcher);
  void UnwatchPlacement(Component& watcher);

  struct MovedObject {
    SceneObject* object;
    bool newParent;  // what it rides on may have changed
  };
  // Hands over the watched objects whose placement changed since the last
  // call, in the order they first moved, and clears their marks. Their
  // descendants moved with them. Objects destroyed since are left out.
  void TakeMovedObjects(std::vector<MovedObject>& moved);
  // The same, handing each to `visit` as it is taken: a field of thousands
  // swaying objects is then walked once, not twice. What a visit moves is
  // listed for the next call.
  template <class Visit>
  void TakeMovedObjects(const Visit& visit) {
    taking_.swap(moved_);
    for (const Handle handle : taking_) {
      auto* object = static_cast<SceneObject*>(HandleTable::Resolve(handle));
      if (object == nullptr) continue;
      Transform& transform = object->transform_;
      const bool newParent = transform.newParent_;
      transform.moved_ = false;
      transform.newParent_ = false;
      visit(MovedObject{object, newParent});
    }
    taking_.clear();
  }

 private:
  friend class SceneObject;
  friend class Transform;

  struct DelayedDestroy {
    double at;
    Handle object;
  };
  // A component whose per-frame (late) step may do something. The order is
  // kept beside the pointer so a destroyed one is found by it and blanked
  // without touching the others.
  struct Stepper {
    std::uint64_t order;
    Component* component;
  };
  // An object whose activity a refresh may change, and what it was.
  struct ActivityEntry {
    SceneObject* object;
    bool wasActive;
  };

  SceneObject& Make(std::string name, SceneObject* parent, bool isTemplate, bool live);
  SceneObject& CopyTree(const SceneObject& original, SceneObject* parent,
                        std::vector<std::pair<Handle, Handle>>& copies);
  void Attach(SceneObject& copy, SceneObject* parent);
  struct Placement {
    Vector3 position;
    Quaternion rotation;
  };
  // Null placement keeps the original's local pose.
  SceneObject& Copy(const SceneObject& original, SceneObject* parent, const Placement* placement);
  void Register(Component& component);
  static bool IsFoundByTag(const SceneObject& object, std::string_view tag);
  void RefreshActivity(SceneObject& root);
  static void UpdateActivityFlag(SceneObject& object);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void Create(Component& component);
  void RunDestructionHooks(SceneObject& root);
  void DestroyLateArrivals(SceneObject& root);
  void Release(SceneObject& root);
  static void BlankStepper(std::vector<Stepper>& steppers, const Component& component);
  void FreeReleased();
  void Detach(SceneObject& object);
  void CompactChildrenOfParentsLeft();
  void QueueDueDelayedDestroys();
  bool ReportsActivity() const;
  // Every object not yet freed, in creation order.
  template <class Visit>
  void ForEachObject(const Visit& visit) const {
    for (const auto& object : objects_) {
      if (object != nullptr) visit(*object);
    }
  }
  template <class Step, class Uses>
  static void ForEachRunning(std::vector<Stepper>& steppers, Step step, Uses uses);

  Engine& engine_;
  // Creation order. A destroyed object's slot is emptied at the flush and the
  // empty ones squeezed out once they are half of all, so a frame that
  // destroys a few things costs a few things, not a walk of everything.
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::size_t freedSlots_ = 0;
  std::vector<SceneObject*> released_;  // to free at the end of the flush
  // In creation order; those without a step leave after their first call,
  // the destroyed are blanked at the flush and leave at the next walk.
  // Templates never step.
  std::vector<Stepper> frameSteppers_;
  std::vector<Stepper> lateSteppers_;
  std::vector<Handle> setUpQueue_;
  std::vector<Handle> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<SceneObject*> parentsLeft_;  // parents whose children list holds departed ones
  std::vector<Handle> moved_;
  std::vector<Handle> taking_;  // the moved list being handed over
  std::uint64_t nextOrder_ = 1;
  bool closing_ = false;        // everything is being torn down for good
  bool buildingStage_ = false;  // from the old stage's teardown until the new one is announced
  // Activation hooks may refresh again.
  ScratchLists<ActivityEntry> activityLists_;
  Signal<SceneObject&, bool> activityChanged_;
  Signal<SceneObject&> destroyed_;
  Connection stageLoaded_;
};

// Every object of a subtree, parents before children.
std::vector<SceneObject*> SubtreeOf(SceneObject& root);

}  // namespace engine
