#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ReferenceVisitor.h"
#include "engine/tween/ObjectTweens.h"

namespace engine {

class Collider;
class Engine;
class GameTime;
class Log;
class Random;
class Scene;
class SceneObject;
class Transform;

// A behaviour on an object. The scene calls the hooks below in the order of
// its frame; a component never calls them itself.
class Component {
 public:
  Component() = default;
  // A copy takes the authored fields of the derived class and none of the
  // runtime identity of the original (owner, handle, routines).
  Component(const Component&) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject& Object() const { return *owner_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;
  Handle GetHandle() const { return handle_; }
  // What behaviours reach for all the time.
  GameTime& GetTime() const;
  Random& GetRandom() const;  // the engine's one seeded source
  Log& GetLog() const;
  Scene& GetScene() const;
  // Tweens bound to this component's object.
  ObjectTweens Tweens() const;

  // Set up, active in the scene and not about to be destroyed.
  bool IsRunning() const;
  // Between its OnActivate and its OnDeactivate (set up or not yet).
  bool IsActive() const { return active_; }

  // Starts a routine now: it runs until its first wait before this returns.
  // An inactive component starts nothing and gets an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& routine);
  void StopAllRoutines();
  // A call that happens after a delay of game time unless the object is
  // deactivated or destroyed first.
  RoutineHandle CallAfter(float seconds, std::function<void()> call);

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void VisitReferences(ReferenceVisitor&) {}
  // The type's name and the operations content may call by name.
  virtual const ComponentType& Type() const = 0;

 protected:
  virtual void OnCreate() {}
  virtual void OnSetUp() {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  // The scene stops calling a step that a component does not override, so
  // an override must not call these.
  virtual void OnFrame() { usesFrame_ = false; }
  virtual void OnLateFrame() { usesLateFrame_ = false; }
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerLeave(Collider&) {}
  virtual void OnDestroy() {}

 private:
  friend class Scene;
  friend class SceneObject;
  friend class RoutineScheduler;
  friend class PhysicsWorld;  // delivers the trigger hooks

  SceneObject* owner_ = nullptr;
  Handle handle_;
  std::uint64_t order_ = 0;  // creation order; the scene visits by it
  bool created_ = false;
  bool setUp_ = false;
  bool active_ = false;  // between OnActivate and OnDeactivate
  bool usesFrame_ = true;
  bool usesLateFrame_ = true;
  std::vector<RoutineId> routines_;
};

// Gives a component type its copy operation and its type declaration, read
// from `static void Describe(ComponentTypeBuilder<Derived>&)` when it has one.
// `Base` lets an engine family (colliders, interface graphics) share a base
// class between Component and its concrete types.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  const ComponentType& Type() const override { return ComponentTypeOf<Derived>(); }
  // Declared reference fields repoint themselves; a type with references it
  // does not declare adds them in an override that calls this one.
  void VisitReferences(ReferenceVisitor& visitor) override {
    const ComponentType& type = ComponentTypeOf<Derived>();
    if (!type.HoldsReferences()) return;
    for (const FieldDeclaration& field : type.Fields()) {
      if (field.visit) field.visit(*this, visitor);
    }
  }
};

}  // namespace engine

// Every component type describes itself, and most hold references to
// others; the builder and Ref come with the base.
#include "engine/scene/ComponentTypeBuilder.h"  // IWYU pragma: export
#include "engine/scene/Ref.h"                   // IWYU pragma: export
