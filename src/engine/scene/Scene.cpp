#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/scene/HandleTable.h"

namespace engine {

namespace {

// Parents before children.
template <class Visit>
void ForEachInSubtree(SceneObject& object, const Visit& visit) {
  visit(object);
  for (SceneObject* child : object.Children()) {
    // Skips one that left during a destruction flush and awaits compaction.
    if (child->Parent() == &object) ForEachInSubtree(*child, visit);
  }
}

// Where a stepper of that order is or would be.
template <class Stepper>
auto FindByOrder(std::vector<Stepper>& steppers, std::uint64_t order) {
  return std::lower_bound(steppers.begin(), steppers.end(), order,
                          [](const Stepper& stepper, std::uint64_t wanted) { return stepper.order < wanted; });
}

// Points references that named something inside the original at its copy.
class CopyRemapper final : public ReferenceVisitor {
 public:
  explicit CopyRemapper(const std::vector<std::pair<Handle, Handle>>& copies) {
    for (const auto& [original, copy] : copies) copyOf_.emplace(Key(original), copy);
  }
  void Visit(Handle& reference) override {
    const auto found = copyOf_.find(Key(reference));
    if (found != copyOf_.end()) reference = found->second;
  }

 private:
  static std::uint64_t Key(Handle handle) { return (std::uint64_t{handle.index} << 32) | handle.generation; }
  std::unordered_map<std::uint64_t, Handle> copyOf_;
};

}  // namespace

std::vector<SceneObject*> SubtreeOf(SceneObject& root) {
  std::vector<SceneObject*> objects;
  ForEachInSubtree(root, [&objects](SceneObject& object) { objects.push_back(&object); });
  return objects;
}

Scene::Scene(Engine& engine) : engine_(engine) {
  // The stage manager is made before the scene, so it is there to hear.
  stageLoaded_ = engine.GetStages().StageLoaded().Connect([this](const std::string&) { buildingStage_ = false; });
}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  return Make(std::move(name), parent, false, true);
}

SceneObject& Scene::CreateDormant(std::string name, SceneObject* parent) {
  return Make(std::move(name), parent, false, false);
}

SceneObject& Scene::CreateTemplate(std::string name, SceneObject* parent) {
  return Make(std::move(name), parent, true, false);
}

SceneObject& Scene::Make(std::string name, SceneObject* parent, bool isTemplate, bool live) {
  std::unique_ptr<SceneObject> made(new SceneObject(engine_, *this, std::move(name), isTemplate));
  SceneObject& object = *made;
  object.handle_ = HandleTable::Register(&object, HandleKind::Object);
  object.order_ = nextOrder_++;
  object.awake_ = live;
  object.slot_ = objects_.size();
  objects_.push_back(std::move(made));
  if (parent != nullptr && parent->isTemplate_ == isTemplate) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
  }
  object.activeInHierarchy_ = !isTemplate && (object.parent_ == nullptr || object.parent_->activeInHierarchy_);
  // Whatever destruction hooks make while everything is torn down goes too,
  // without hooks of its own, so teardown always ends.
  if (closing_) Destroy(object);
  return object;
}

void Scene::Register(Component& component) {
  component.handle_ = HandleTable::Register(&component, HandleKind::Component);
  component.order_ = nextOrder_++;
  if (component.owner_->isTemplate_) return;
  frameSteppers_.push_back(Stepper{component.order_, &component});
  lateSteppers_.push_back(Stepper{component.order_, &component});
}

void Scene::Create(Component& component) {
  SceneObject& object = component.Object();
  if (component.created_ || object.pendingDestroy_) return;
  component.created_ = true;
  component.OnCreate();
  if (object.activeInHierarchy_ && !object.pendingDestroy_) Activate(component);
}

void Scene::Activate(Component& component) {
  if (component.active_) return;
  component.active_ = true;
  if (!component.setUp_) setUpQueue_.push_back(component.handle_);
  component.OnActivate();
}

void Scene::Deactivate(Component& component) {
  // Routines end even for a component whose object was hidden before it was
  // ever activated (one started in OnCreate, say).
  if (component.active_) {
    component.active_ = false;
    component.OnDeactivate();
  }
  component.StopAllRoutines();
}

void Scene::Awaken(SceneObject& root) {
  for (SceneObject* object : SubtreeOf(root)) {
    if (object->isTemplate_ || object->awake_) continue;
    object->awake_ = true;
    // Becoming awake while active is becoming active, reported before the
    // hooks as a flip through SetActive is.
    if (ReportsActivity() && object->activeInHierarchy_ && !object->pendingDestroy_) {
      activityChanged_.Emit(*object, true);
    }
    // Hooks may add components; index so those are seen too.
    for (std::size_t i = 0; i < object->components_.size(); ++i) Create(*object->components_[i]);
  }
}

SceneObject& Scene::CopyTree(const SceneObject& original, SceneObject* parent,
                             std::vector<std::pair<Handle, Handle>>& copies) {
  SceneObject& copy = CreateDormant(original.name_, parent);
  copies.emplace_back(original.handle_, copy.handle_);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.activeInHierarchy_ = copy.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  copy.transform_.SetLocalPosition(original.transform_.LocalPosition());
  copy.transform_.SetLocalRotation(original.transform_.LocalRotation());
  copy.transform_.SetLocalScale(original.transform_.LocalScale());
  for (const auto& component : original.components_) {
    const Component& added = copy.Adopt(component->Clone());
    copies.emplace_back(component->handle_, added.handle_);
  }
  for (const SceneObject* child : original.children_) CopyTree(*child, &copy, copies);
  return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  return Copy(original, parent, nullptr);
}

SceneObject& Scene::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                SceneObject* parent) {
  const Placement placement{position, rotation};
  return Copy(original, parent, &placement);
}

SceneObject& Scene::Copy(const SceneObject& original, SceneObject* parent, const Placement* placement) {
  std::vector<std::pair<Handle, Handle>> copies;
  // Copied whole before it is placed, so a copy placed inside its own
  // original is not copied again.
  SceneObject& copy = CopyTree(original, nullptr, copies);
  Attach(copy, parent);
  if (placement != nullptr) {
    copy.transform_.SetPosition(placement->position);
    copy.transform_.SetRotation(placement->rotation);
  }
  CopyRemapper remapper(copies);
  for (SceneObject* object : SubtreeOf(copy)) {
    for (const auto& component : object->components_) component->VisitReferences(remapper);
  }
  Awaken(copy);
  return copy;
}

void Scene::Attach(SceneObject& copy, SceneObject* parent) {
  if (parent == nullptr || parent->isTemplate_) return;
  copy.parent_ = parent;
  parent->children_.push_back(&copy);
  ForEachInSubtree(copy, UpdateActivityFlag);
}

// Parents first, so each sees its parent's new state.
void Scene::UpdateActivityFlag(SceneObject& object) {
  const SceneObject* parent = object.parent_;
  object.activeInHierarchy_ = object.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
}

void Scene::RefreshActivity(SceneObject& root) {
  // Pooled objects are shown and hidden all the time: the list is kept.
  const auto loan = activityLists_.Borrow();
  std::vector<ActivityEntry>& subtree = *loan;
  ForEachInSubtree(root, [&subtree](SceneObject& object) {
    subtree.push_back(ActivityEntry{&object, object.activeInHierarchy_});
  });
  for (const ActivityEntry& entry : subtree) UpdateActivityFlag(*entry.object);
  if (ReportsActivity()) {
    for (const auto& [object, wasActive] : subtree) {
      // What is on its way out was reported destroyed, and is not again.
      if (object->awake_ && !object->pendingDestroy_ && wasActive != object->activeInHierarchy_) {
        activityChanged_.Emit(*object, object->activeInHierarchy_);
      }
    }
  }
  // Hooks may flip activity again; each call checks the state as it is now,
  // and a component's own flag keeps activation and deactivation paired.
  for (const ActivityEntry& entry : subtree) {
    SceneObject* object = entry.object;
    if (!object->awake_ || object->pendingDestroy_) continue;
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (!component.created_) continue;
      if (object->activeInHierarchy_) {
        Activate(component);
      } else {
        Deactivate(component);
      }
    }
  }
}

void Scene::Destroy(SceneObject& object, float delaySeconds) {
  if (object.pendingDestroy_) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back(DelayedDestroy{engine_.GetTime().Now() + delaySeconds, object.handle_});
    return;
  }
  if (!buildingStage_ && !closing_) destroyed_.Emit(object);
  // Every object is queued, not just the root, so a child moved out of the
  // doomed tree before the flush still goes.
  for (SceneObject* doomed : SubtreeOf(object)) {
    doomed->pendingDestroy_ = true;
    for (const auto& component : doomed->components_) component->StopAllRoutines();
    destroyQueue_.push_back(doomed->handle_);
  }
}

void Scene::KeepAcrossStageLoads(SceneObject& object) {
  if (object.isTemplate_) return;
  object.SetParent(nullptr);
  object.survivesStageLoads_ = true;
}

void Scene::QueueDueDelayedDestroys() {
  const double now = engine_.GetTime().Now();
  std::vector<DelayedDestroy> due;
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& delayed) {
    if (delayed.at > now) return false;
    due.push_back(delayed);
    return true;
  });
  for (const DelayedDestroy& delayed : due) {
    if (auto* object = static_cast<SceneObject*>(HandleTable::Resolve(delayed.object))) Destroy(*object);
  }
}

void Scene::WatchPlacement(Component& watcher) {
  SceneObject& object = watcher.Object();
  if (object.firstWatcher_ == nullptr) {
    object.firstWatcher_ = &watcher;
  } else {
    object.moreWatchers_.push_back(&watcher);
  }
  ++object.watchedHere_;
  SceneObject::AddWatched(&object, 1);
}

void Scene::UnwatchPlacement(Component& watcher) {
  SceneObject& object = watcher.Object();
  if (object.firstWatcher_ == &watcher) {
    object.firstWatcher_ = object.moreWatchers_.empty() ? nullptr : object.moreWatchers_.front();
    if (!object.moreWatchers_.empty()) object.moreWatchers_.erase(object.moreWatchers_.begin());
  } else if (std::erase(object.moreWatchers_, &watcher) == 0) {
    return;
  }
  --object.watchedHere_;
  SceneObject::AddWatched(&object, -1);
}

void Scene::TakeMovedObjects(std::vector<MovedObject>& moved) {
  moved.clear();
  TakeMovedObjects([&moved](const MovedObject& object) { moved.push_back(object); });
}

void Scene::FlushDestroyed() {
  QueueDueDelayedDestroys();
  // Destruction hooks may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty()) {
    std::vector<Handle> queue;
    queue.swap(destroyQueue_);
    std::vector<SceneObject*> roots;
    for (const Handle handle : queue) {
      auto* object = static_cast<SceneObject*>(HandleTable::Resolve(handle));
      if (object == nullptr || object->dying_) continue;
      RunDestructionHooks(*object);
      roots.push_back(object);
    }
    // Hooks ran on whole trees before anything is taken apart, so none of
    // them saw a half-removed tree.
    for (SceneObject* root : roots) DestroyLateArrivals(*root);
    for (SceneObject* root : roots) Release(*root);
    CompactChildrenOfParentsLeft();
  }
  FreeReleased();
}

void Scene::FreeReleased() {
  if (released_.empty()) return;
  // In creation order, as they were made; mostly they were released so.
  const auto madeBefore = [](const SceneObject* a, const SceneObject* b) { return a->order_ < b->order_; };
  if (!std::is_sorted(released_.begin(), released_.end(), madeBefore)) {
    std::sort(released_.begin(), released_.end(), madeBefore);
  }
  for (SceneObject* object : released_) objects_[object->slot_].reset();
  freedSlots_ += released_.size();
  released_.clear();
  if (freedSlots_ * 2 < objects_.size()) return;
  std::erase(objects_, nullptr);
  for (std::size_t slot = 0; slot < objects_.size(); ++slot) objects_[slot]->slot_ = slot;
  freedSlots_ = 0;
}

void Scene::RunDestructionHooks(SceneObject& root) {
  std::vector<SceneObject*> subtree = SubtreeOf(root);
  // A child destroyed on its own earlier in this flush has had its hooks.
  std::erase_if(subtree, [](const SceneObject* object) { return object->dying_; });
  for (SceneObject* object : subtree) {
    object->pendingDestroy_ = true;
    object->dying_ = true;
  }
  // Indexed walks: a hook may add components to its dying object.
  for (SceneObject* object : subtree) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) Deactivate(*object->components_[i]);
  }
  for (SceneObject* object : subtree) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (component.created_) component.OnDestroy();
    }
  }
}

void Scene::DestroyLateArrivals(SceneObject& root) {
  // An object made under (or moved into) the dying tree by its hooks missed
  // them; it leaves the tree and goes in the next round with its own hooks.
  for (SceneObject* object : SubtreeOf(root)) {
    if (object->dying_ || object->parent_ == nullptr || !object->parent_->dying_) continue;
    Detach(*object);
    Destroy(*object);
  }
}

void Scene::Release(SceneObject& root) {
  if (root.parent_ != nullptr) Detach(root);
  for (SceneObject* object : SubtreeOf(root)) {
    if (object->handle_.IsNull()) continue;
    for (const auto& component : object->components_) {
      component->StopAllRoutines();
      HandleTable::Release(component->handle_);
      component->handle_ = Handle{};
      // Its memory goes with the object's at the end of the flush.
      BlankStepper(frameSteppers_, *component);
      BlankStepper(lateSteppers_, *component);
    }
    HandleTable::Release(object->handle_);
    object->handle_ = Handle{};
    released_.push_back(object);
  }
}

void Scene::BlankStepper(std::vector<Stepper>& steppers, const Component& component) {
  const auto found = FindByOrder(steppers, component.order_);
  if (found != steppers.end() && found->order == component.order_) found->component = nullptr;
}

void Scene::Detach(SceneObject& object) {
  // Siblings are compacted once per round: destroying thousands of children
  // of one parent must not cost a scan each.
  parentsLeft_.push_back(object.parent_);
  object.ChangeParent(nullptr);
}

void Scene::CompactChildrenOfParentsLeft() {
  for (SceneObject* parent : parentsLeft_) {
    std::erase_if(parent->children_, [parent](const SceneObject* child) { return child->parent_ != parent; });
  }
  parentsLeft_.clear();
}

bool Scene::ReportsActivity() const { return !buildingStage_ && activityChanged_.SubscriberCount() > 0; }

void Scene::DestroyStageObjects() {
  // A stage's build starts here and ends when it is announced as loaded.
  buildingStage_ = true;
  for (SceneObject* root : Roots()) {
    if (!root->survivesStageLoads_) Destroy(*root);
  }
  ForEachObject([this](SceneObject& object) {
    if (object.isTemplate_ && object.parent_ == nullptr && !object.handle_.IsNull()) Destroy(object);
  });
  FlushDestroyed();
}

void Scene::DestroyAll() {
  closing_ = true;
  ForEachObject([this](SceneObject& object) {
    if (object.parent_ == nullptr && !object.handle_.IsNull()) Destroy(object);
  });
  FlushDestroyed();
}

bool Scene::IsFoundByTag(const SceneObject& object, std::string_view tag) {
  return object.activeInHierarchy_ && !object.pendingDestroy_ && object.awake_ && object.tag_ == tag;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_) {
    if (object != nullptr && IsFoundByTag(*object, tag)) return object.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  ForEachObject([&](SceneObject& object) {
    if (IsFoundByTag(object, tag)) found.push_back(&object);
  });
  return found;
}

namespace {

// The first object, depth first, whose names from here down spell the path.
SceneObject* FindAlong(const std::vector<SceneObject*>& candidates, std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  for (SceneObject* candidate : candidates) {
    if (candidate->Name() != name || candidate->IsPendingDestroy()) continue;
    if (slash == std::string_view::npos) return candidate;
    if (SceneObject* found = FindAlong(candidate->Children(), path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

SceneObject* Scene::FindByPath(std::string_view path) const { return FindAlong(Roots(), path); }

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> roots;
  ForEachObject([&roots](SceneObject& object) {
    if (object.parent_ == nullptr && !object.isTemplate_ && !object.handle_.IsNull()) roots.push_back(&object);
  });
  return roots;
}

void Scene::RunSetUp() {
  std::vector<Handle> queue;
  queue.swap(setUpQueue_);
  for (const Handle handle : queue) {
    auto* component = static_cast<Component*>(HandleTable::Resolve(handle));
    if (component == nullptr || component->setUp_ || !component->active_) continue;
    if (component->Object().pendingDestroy_) continue;
    component->setUp_ = true;
    component->OnSetUp();
  }
}

template <class Step, class Uses>
void Scene::ForEachRunning(std::vector<Stepper>& steppers, Step step, Uses uses) {
  // Components made during the step start next frame: walk only those that
  // existed when it began.
  const std::size_t count = steppers.size();
  bool someLeave = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = steppers[i].component;
    if (component == nullptr) {
      someLeave = true;
      continue;
    }
    if (!component->IsRunning()) continue;
    step(*component);
    someLeave = someLeave || !uses(*component);
  }
  if (someLeave) {
    std::erase_if(steppers, [&uses](const Stepper& stepper) {
      return stepper.component == nullptr || !uses(*stepper.component);
    });
  }
}

void Scene::RunFrameSteps() {
  ForEachRunning(
      frameSteppers_, [](Component& component) { component.OnFrame(); },
      [](const Component& component) { return component.usesFrame_; });
}

void Scene::RunLateSteps() {
  ForEachRunning(
      lateSteppers_, [](Component& component) { component.OnLateFrame(); },
      [](const Component& component) { return component.usesLateFrame_; });
}

}  // namespace engine
