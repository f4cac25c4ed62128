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
  std::size_t ObjectCount() const { return objects_.size(); }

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

  // Hands over the objects whose placement changed since the last call, in
  // the order they first moved, and clears their marks. Their descendants
  // moved with them. Objects destroyed since are left out.
  void TakeMovedObjects(std::vector<SceneObject*>& moved);

 private:
  friend class SceneObject;
  friend class Transform;

  struct DelayedDestroy {
    double at;
    Handle object;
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
  static void UpdateActivityFlags(const std::vector<SceneObject*>& subtree);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void Create(Component& component);
  void RunDestructionHooks(SceneObject& root);
  void DestroyLateArrivals(SceneObject& root);
  void Release(SceneObject& root);
  void Detach(SceneObject& object);
  void CompactChildrenOfParentsLeft();
  void QueueDueDelayedDestroys();
  bool ReportsActivity() const;
  template <class Step, class Uses>
  static void ForEachRunning(std::vector<Component*>& steppers, Step step, Uses uses);

  Engine& engine_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  // Components whose per-frame (late) step may do something, in creation
  // order; those without one leave after their first call, the destroyed at
  // the flush. Templates never step.
  std::vector<Component*> frameSteppers_;
  std::vector<Component*> lateSteppers_;
  std::vector<Handle> setUpQueue_;
  std::vector<Handle> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<SceneObject*> parentsLeft_;
  std::vector<Handle> moved_;  // parents whose children list holds departed ones
  std::uint64_t nextOrder_ = 1;
  bool removedSinceCompaction_ = false;
  bool closing_ = false;  // everything is being torn down for good
  bool buildingStage_ = false;  // from the old stage's teardown until the new one is announced
  Signal<SceneObject&, bool> activityChanged_;
  Signal<SceneObject&> destroyed_;
  Connection stageLoaded_;
};

// Every object of a subtree, parents before children.
std::vector<SceneObject*> SubtreeOf(SceneObject& root);

}  // namespace engine
