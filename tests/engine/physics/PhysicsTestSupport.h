/*
 * Provides the scene-building helpers and test components shared by the physics tests. PhysicsTest
 * creates boxes, zones, walkers and loose pieces in the fixture's scene, and attaches a TriggerLog
 * to those whose trigger calls matter. The logs append to one journal, so a test can check the
 * order of calls across several objects.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

// Writes every trigger call its object gets as "Object:Enter:Other".
class TriggerLog : public ComponentOf<TriggerLog> {
 public:
  // Keeps only the address, so the journal must outlive the component.
  explicit TriggerLog(std::vector<std::string>& journal) : journal_(&journal) {}

  // Optional hooks that let a test act from inside a trigger call.
  std::function<void(Collider&)> onEnter;
  std::function<void(Collider&)> onLeave;

 protected:
  void OnTriggerEnter(Collider& other) override {
    // Noted before the hook runs, so anything the hook sets off is logged after its cause.
    Note("Enter", other);
    // Calling an empty std::function would throw, hence the check.
    if (onEnter) onEnter(other);
  }
  void OnTriggerLeave(Collider& other) override {
    Note("Leave", other);
    if (onLeave) onLeave(other);
  }

 private:
  void Note(const char* what, const Collider& other) {
    journal_->push_back(Object().Name() + ":" + what + ":" + other.Object().Name());
  }
  std::vector<std::string>* journal_;
};

// A collider that moves itself, as the character mover does.
class SelfMovingSphere : public ComponentOf<SelfMovingSphere, Collider> {
 public:
  bool MovesItself() const override { return true; }
  // Uses only the centre of the placement, so the radius stays 0.5 whatever else the placement
  // holds.
  Shape ShapeAt(const ColliderPlacement& placement) const override { return Sphere{placement.center, 0.5f}; }
};

class PhysicsTest : public EngineTest {
 protected:
  // Adds no RigidBody; callers that need one, such as MakePiece, add it afterwards. The returned
  // reference is to an object created in the scene.
  SceneObject& MakeBox(std::string name, const Vector3& position, const Vector3& size, bool trigger) {
    SceneObject& object = GetScene().CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return object;
  }
  // A static trigger volume that logs its calls.
  SceneObject& MakeZone(std::string name, const Vector3& position, const Vector3& size = Vector3::One()) {
    SceneObject& zone = MakeBox(std::move(name), position, size, true);
    zone.AddComponent<TriggerLog>(journal);
    return zone;
  }
  // A solid sphere on a floating kinematic body: moved only by its transform.
  SceneObject& MakeWalker(std::string name, const Vector3& position) {
    SceneObject& walker = GetScene().CreateObject(std::move(name));
    walker.GetTransform().SetPosition(position);
    walker.AddComponent<SphereCollider>();
    walker.AddComponent<RigidBody>().SetKinematic(true);
    walker.AddComponent<TriggerLog>(journal);
    return walker;
  }
  // A solid cube with a body left at its default settings, unlike the walker's, which is made
  // kinematic.
  SceneObject& MakePiece(std::string name, const Vector3& position, float size = 0.3f) {
    SceneObject& piece = MakeBox(std::move(name), position, Vector3(size, size, size), false);
    piece.AddComponent<RigidBody>();
    return piece;
  }
  PhysicsWorld& Physics() { return engine.GetPhysics(); }
};

}  // namespace engine::testing
