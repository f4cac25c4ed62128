#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

class Engine;
class Scene;

// An object of the scene: a name, a tag, a layer, an active flag, a place in
// the tree of objects, a transform and components. Made and destroyed only
// through the Scene.
class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Engine& GetEngine() const { return *engine_; }
  Scene& GetScene() const { return *scene_; }
  Handle GetHandle() const { return handle_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Names from the root down, joined by '/'.
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Activation hooks run before this returns, in tree order.
  void SetActive(bool active);

  bool IsTemplate() const { return isTemplate_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }
  bool SurvivesStageLoads() const { return survivesStageLoads_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  // Keeps the world pose unless told otherwise. Refuses a parent inside its
  // own subtree, or one of the other kind (template or scene).
  bool SetParent(SceneObject* parent, bool keepWorldPose = true);
  bool IsDescendantOf(const SceneObject& ancestor) const;

  // The components here whose placement the physics world follows (see
  // Scene::WatchPlacement), in the order they began, and whether any lie in
  // this subtree.
  template <class Visit>
  void ForEachPlacementWatcher(const Visit& visit) const {
    if (firstWatcher_ == nullptr) return;
    visit(*firstWatcher_);
    for (Component* watcher : moreWatchers_) visit(*watcher);
  }
  bool IsPlacementWatched() const { return watchedInSubtree_ > 0; }
  bool IsPlacementWatchedBelow() const { return watchedInSubtree_ > watchedHere_; }

  // A component added to a live object gets its creation (and, when active,
  // activation) hooks before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Adopt(std::move(component));
    return added;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Adopt(std::move(component)); }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    AppendComponents(found);
    return found;
  }
  // This object first, then its parents up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // This object first, then its subtree depth first; inactive objects are
  // skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const SceneObject* child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    AppendComponentsInChildren(found, includeInactive);
    return found;
  }

 private:
  friend class Scene;

  SceneObject(Engine& engine, Scene& scene, std::string name, bool isTemplate);
  Component& Adopt(std::unique_ptr<Component> component);
  // Carries the count of what is watched in this subtree from the old
  // parent's line to the new one's.
  void ChangeParent(SceneObject* parent);
  static void AddWatched(SceneObject* from, int count);

  template <class T>
  void AppendComponents(std::vector<T*>& found) const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
  }
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    AppendComponents(found);
    for (const SceneObject* child : children_) child->AppendComponentsInChildren(found, includeInactive);
  }

  // What a move of a watched object reads comes first, together: a swaying
  // field moves thousands a frame, and each cache line of each costs.
  Engine* engine_;
  Scene* scene_;  // at hand: every move of a watched object reaches it
  Handle handle_;
  int watchedInSubtree_ = 0;
  int watchedHere_ = 0;
  Transform transform_{*this};
  SceneObject* parent_ = nullptr;
  // Mostly one watcher, a collider: kept in the object, not behind a pointer.
  Component* firstWatcher_ = nullptr;
  std::vector<Component*> moreWatchers_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_;
  bool awake_ = false;  // creation hooks have run
  bool pendingDestroy_ = false;
  bool dying_ = false;  // its destruction hooks have run
  bool survivesStageLoads_ = false;
  std::uint64_t order_ = 0;
  std::size_t slot_ = 0;  // in the scene's list of objects
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an object that may be gone; a missing one is left alone.
void SetActive(const Ref<SceneObject>& object, bool active);

}  // namespace engine
