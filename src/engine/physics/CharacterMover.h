#pragma once

#include <vector>

#include "engine/geometry/Shapes.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace engine {

// What a Move touched.
struct CollisionFlags {
  bool below = false;  // walkable ground, also when ending the move on it
  bool sides = false;  // walls, and slopes too steep to walk
  bool above = false;  // ceilings

  bool Any() const { return below || sides || above; }
};

// A character's upright capsule that the game moves by displacements: it
// slides along solid colliders and the physics ground, stops at walls and
// walks up low ledges. It is a collider, so triggers see it, but no rigid
// body: gravity is the game's business (Move down while not grounded).
class CharacterMover : public ComponentOf<CharacterMover, Collider> {
 public:
  static void Describe(ComponentTypeBuilder<CharacterMover>& type) {
    DescribeColliderFields(type.Name("CharacterMover"))
        .Property("radius", &CharacterMover::Radius, &CharacterMover::SetRadius)
        .AtLeast(0)
        .Property("height", &CharacterMover::Height, &CharacterMover::SetHeight)
        .AtLeast(0)
        .Field("slopeLimit", &CharacterMover::slopeLimit)
        .Range(0, 90)
        .Field("stepOffset", &CharacterMover::stepOffset)
        .Range(0, 10000)
        .Field("skinWidth", &CharacterMover::skinWidth)
        .Range(0, 100)
        .Field("collisionMask", &CharacterMover::collisionMask);
  }

  // The capsule stands on the object's origin: centre (0, height / 2, 0).
  CharacterMover();

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  // End to end, caps included; below twice the radius it is a sphere.
  float Height() const { return height_; }
  void SetHeight(float height);

  // The steepest slope, in degrees from flat, the character can stand on and
  // walk up; steeper ones block like walls.
  float slopeLimit = 45.0f;
  // The highest ledge walked onto without a jump; also how far the character
  // keeps to the ground when walking down slopes and steps.
  float stepOffset = 0.3f;
  // A walkable surface this close below the capsule counts as underfoot.
  float skinWidth = 0.02f;
  // Layers whose solid colliders block the character.
  LayerMask collisionMask = kAllLayers;

  // Always upright in the world, whatever the object's rotation; scaled
  // like a capsule collider along y.
  Shape ShapeAt(const ColliderPlacement& placement) const override;
  bool MovesItself() const override { return true; }

  // Moves the object by the displacement, resolved against solid colliders
  // and the ground; slides along what it meets and stops at walls. Never
  // ends inside a solid: when wedged it stays where it was last free. A
  // displacement that is not finite, or a capsule or move reaching past what
  // floats hold, moves nothing.
  CollisionFlags Move(const Vector3& displacement);
  // Whether a walkable surface lies within skinWidth below the capsule now;
  // never for a capsule past what floats hold.
  bool IsGrounded() const;
  // What the last Move achieved, per second of its frame.
  Vector3 Velocity() const { return velocity_; }

  // A solid a move or a grounding check takes into account.
  struct NearbySolid {
    Aabb bounds;
    Shape shape;
  };

 protected:
  // A copy starts at rest.
  void OnCreate() override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Vector3 velocity_;
  // Kept between queries, so a character walking every frame allocates
  // nothing.
  mutable std::vector<NearbySolid> nearby_;
};

}  // namespace engine
