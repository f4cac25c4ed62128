/*
 * Edits the tree of objects and keeps what hangs on it in step: child lists, activity and the
 * counts of watched components held by ancestors. SetParent reads the world pose, relinks both
 * ends, restores the pose through the transform and then has the scene refresh activity. Templates
 * go through the same relinking but skip that refresh. Adopt hands a new component to this object
 * and registers it with the scene.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name, bool isTemplate)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), isTemplate_(isTemplate) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
  if (parent_ == nullptr) return name_;
  return parent_->Path() + "/" + name_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!isTemplate_) GetScene().RefreshActivity(*this);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* object = parent_; object != nullptr; object = object->parent_) {
    if (object == &ancestor) return true;
  }
  return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return true;
  if (parent != nullptr && (parent == this || parent->IsDescendantOf(*this) || parent->isTemplate_ != isTemplate_)) {
    return false;
  }
  // Read before relinking, because these walk up parent_ and would otherwise answer for the new
  // parent.
  const Vector3 position = transform_.Position();
  const Quaternion rotation = transform_.Rotation();
  const Vector3 scale = transform_.LossyScale();
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  ChangeParent(parent);
  if (parent_ != nullptr) parent_->children_.push_back(this);
  transform_.NoteNewParent();
  if (keepWorldPose) {
    const Vector3 parentScale = parent_ != nullptr ? parent_->transform_.LossyScale() : Vector3::One();
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    // World scale 6 under a parent of scale 2 becomes local 3; on an axis where the parent's scale
    // is 0, the 6 is kept instead of dividing by zero.
    transform_.SetLocalScale(Vector3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                     parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                     parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
  }
  if (!isTemplate_) GetScene().RefreshActivity(*this);
  return true;
}

void SceneObject::ChangeParent(SceneObject* parent) {
  // The old line must be reduced while parent_ still points to it. An ancestor common to both
  // lines loses and regains the same count.
  AddWatched(parent_, -watchedInSubtree_);
  parent_ = parent;
  AddWatched(parent_, watchedInSubtree_);
}

void SceneObject::AddWatched(SceneObject* from, int count) {
  if (count == 0) return;
  for (SceneObject* object = from; object != nullptr; object = object->parent_) object->watchedInSubtree_ += count;
}

Component& SceneObject::Adopt(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = this;
  components_.push_back(std::move(component));
  Scene& scene = GetScene();
  scene.Register(added);
  if (awake_) scene.Create(added);
  return added;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* found = object.Get()) found->SetActive(active);
}

}  // namespace engine
