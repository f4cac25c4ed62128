#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Finite.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Thin walls stay in sight: between two tests the capsule moves at most
// this share of its radius, so it meets a wall before its middle passes it.
constexpr float kStepShareOfRadius = 0.5f;
constexpr int kMostSubsteps = 1024;
constexpr int kResolvePasses = 4;
// Deeper than this after the passes counts as stuck.
constexpr float kStuckDepth = 1e-3f;
// Normals pointing down more steeply than this are ceilings.
constexpr float kCeilingNormalY = -0.5f;

Capsule Shifted(const Capsule& capsule, const Vector3& offset) {
  return {capsule.a + offset, capsule.b + offset, capsule.radius};
}

float BottomOf(const Capsule& capsule) { return std::min(capsule.a.y, capsule.b.y) - capsule.radius; }

Vector3 Horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }

// Removes the part of the motion that heads into the surface.
void ClipAgainst(Vector3& motion, const Vector3& normal) {
  const float into = Vector3::Dot(motion, normal);
  if (into < 0.0f) {
    motion -= normal * into;
  }
}

using NearbySolid = CharacterMover::NearbySolid;

// The world around one query of the character: the solids near it and the
// ground, with the rules for pushing the capsule out of them. Offsets are
// from where the capsule stood when the context was made.
class CharacterSurroundings {
 public:
  // Gathers the solids into `solids`, which it holds until it goes.
  CharacterSurroundings(const CharacterMover& mover, const Capsule& capsule, const Aabb& reach,
                        std::vector<NearbySolid>& solids)
      : solids_(solids),
        capsule_(capsule),
        ground_(mover.GetEngine().GetPhysics().Ground()),
        walkableNormalY_(Cos(Clamp(mover.slopeLimit, 0.0f, 90.0f) * kDeg2Rad)),
        skinWidth_(std::max(mover.skinWidth, 0.0f)),
        stepOffset_(std::max(mover.stepOffset, 0.0f)) {
    const SceneObject& self = mover.Object();
    solids_.clear();
    mover.GetEngine().GetPhysics().ForEachSolid(reach, mover.collisionMask, &mover, [&](Collider& collider) {
      const SceneObject& owner = collider.Object();
      if (&owner != &self && !owner.IsDescendantOf(self)) {
        const Shape shape = collider.WorldShape();
        solids_.push_back({BoundsOf(shape), shape});
      }
    });
  }

  // Moves in steps short enough to catch thin walls, carrying what is left
  // of the motion after each surface takes its part.
  Vector3 Slide(Vector3 offset, const Vector3& displacement, CollisionFlags& flags) const {
    const float longestStep = std::max(capsule_.radius * kStepShareOfRadius, 1e-3f);
    const int steps = static_cast<int>(
        std::clamp(std::ceil(displacement.Length() / longestStep), 1.0f, static_cast<float>(kMostSubsteps)));
    Vector3 motion = displacement / static_cast<float>(steps);
    for (int i = 0; i < steps && motion != Vector3::Zero(); ++i) {
      const Vector3 before = offset;
      offset += motion;
      if (!Resolve(offset, motion, flags)) {
        return before;
      }
    }
    return offset;
  }

  // Walkable ground within skinWidth below the capsule at the offset.
  bool StandsAt(const Vector3& offset) const {
    const Capsule probe = Shifted(capsule_, offset + Vector3::Down() * skinWidth_);
    if (ground_ && BottomOf(probe) <= *ground_) {
      return true;
    }
    const Aabb bounds = BoundsOf(probe);
    return std::any_of(solids_.begin(), solids_.end(), [&](const NearbySolid& solid) {
      if (!bounds.Overlaps(solid.bounds)) {
        return false;
      }
      const auto penetration = Penetrate(probe, solid.shape);
      return penetration && IsWalkable(penetration->normal);
    });
  }

  // A blocked walk retried over the obstacle: up by stepOffset, across,
  // and down again. Taken only when it lands on walkable ground further on.
  Vector3 StepUp(const Vector3& displacement, const Vector3& blocked, CollisionFlags& flags) const {
    const Vector3 across = Horizontal(displacement);
    if (stepOffset_ <= 0.0f || across == Vector3::Zero()) {
      return blocked;
    }
    CollisionFlags stepFlags;
    const Vector3 lifted = Slide({}, Vector3::Up() * stepOffset_, stepFlags);
    const Vector3 moved = Slide(lifted, across, stepFlags);
    const Vector3 landed = Slide(moved, Vector3::Down() * (lifted.y + stepOffset_), stepFlags);
    const float gained = Vector3::Dot(Horizontal(landed - blocked), across.Normalized());
    if (gained <= skinWidth_ || !StandsAt(landed) || landed.y - stepOffset_ > 1e-4f) {
      return blocked;
    }
    flags = stepFlags;
    return landed;
  }

  // Keeps a walking character on the ground down slopes and steps.
  Vector3 SnapDown(const Vector3& offset, CollisionFlags& flags) const {
    CollisionFlags snapFlags;
    const Vector3 snapped = Slide(offset, Vector3::Down() * stepOffset_, snapFlags);
    if (!StandsAt(snapped)) {
      return offset;
    }
    flags.below = true;
    return snapped;
  }

 private:
  bool IsWalkable(const Vector3& normal) const { return normal.y >= walkableNormalY_; }

  // Pushes the capsule at the offset out of what it overlaps, a few passes
  // in joining order; false when it stays stuck.
  bool Resolve(Vector3& offset, Vector3& motion, CollisionFlags& flags) const {
    for (int pass = 0; pass < kResolvePasses; ++pass) {
      bool pushed = false;
      for (const NearbySolid& solid : solids_) {
        const Capsule capsule = Shifted(capsule_, offset);
        if (!BoundsOf(capsule).Overlaps(solid.bounds)) {
          continue;
        }
        if (const auto penetration = Penetrate(capsule, solid.shape)) {
          offset += PushOut(*penetration, motion, flags);
          pushed = true;
        }
      }
      pushed = PushOutOfGround(offset, motion, flags) || pushed;
      if (!pushed) {
        return true;
      }
    }
    return DeepestOverlap(offset) <= kStuckDepth;
  }

  // Walkable ground lifts straight up, so the character neither slides down
  // slopes it stands on nor loses speed walking up them; steep slopes push
  // sideways only, so they cannot be climbed; walls and ceilings push along
  // their normal.
  Vector3 PushOut(const Penetration& penetration, Vector3& motion, CollisionFlags& flags) const {
    const Vector3& normal = penetration.normal;
    if (IsWalkable(normal)) {
      flags.below = true;
      motion.y = std::max(motion.y, 0.0f);
      return Vector3::Up() * (penetration.depth / normal.y);
    }
    const Vector3 sideways = Horizontal(normal);
    const float sidewaysLength = sideways.Length();
    if (normal.y > 0.0f && sidewaysLength > 1e-3f) {
      flags.sides = true;
      const Vector3 away = sideways / sidewaysLength;
      ClipAgainst(motion, away);
      return away * (penetration.depth / sidewaysLength);
    }
    if (normal.y <= kCeilingNormalY) {
      flags.above = true;
    } else {
      flags.sides = true;
    }
    ClipAgainst(motion, normal);
    return normal * penetration.depth;
  }

  bool PushOutOfGround(Vector3& offset, Vector3& motion, CollisionFlags& flags) const {
    if (!ground_) {
      return false;
    }
    const float below = *ground_ - BottomOf(Shifted(capsule_, offset));
    if (below <= 0.0f) {
      return false;
    }
    offset.y += below;
    motion.y = std::max(motion.y, 0.0f);
    flags.below = true;
    return true;
  }

  float DeepestOverlap(const Vector3& offset) const {
    const Capsule capsule = Shifted(capsule_, offset);
    float deepest = ground_ ? *ground_ - BottomOf(capsule) : 0.0f;
    for (const NearbySolid& solid : solids_) {
      if (const auto penetration = Penetrate(capsule, solid.shape)) {
        deepest = std::max(deepest, penetration->depth);
      }
    }
    return deepest;
  }

  std::vector<NearbySolid>& solids_;
  Capsule capsule_;
  std::optional<float> ground_;
  float walkableNormalY_;
  float skinWidth_;
  float stepOffset_;
};

}  // namespace

CharacterMover::CharacterMover() { SetCenter({0.0f, height_ * 0.5f, 0.0f}); }

void CharacterMover::OnCreate() { velocity_ = Vector3::Zero(); }

void CharacterMover::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CharacterMover::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

Shape CharacterMover::ShapeAt(const ColliderPlacement& placement) const {
  const Vector3& scale = placement.scale;
  const float radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  const float halfSegment = std::max(std::fabs(height_ * scale.y) * 0.5f - radius, 0.0f);
  const Vector3& center = placement.center;
  return Capsule{center + Vector3::Down() * halfSegment, center + Vector3::Up() * halfSegment, radius};
}

CollisionFlags CharacterMover::Move(const Vector3& displacement) {
  if (!std::isfinite(displacement.SqrLength())) {
    return {};
  }
  Transform& transform = GetTransform();
  const Capsule capsule = std::get<Capsule>(WorldShape());
  const float margin = std::max(stepOffset, 0.0f) + std::max(skinWidth, 0.0f) + 1e-3f;
  const Aabb reach = BoundsOf(capsule).Union(BoundsOf(Shifted(capsule, displacement))).Expanded(margin);
  if (!IsFinite(reach)) {
    return {};
  }
  const CharacterSurroundings surroundings(*this, capsule, reach, nearby_);

  const bool wasGrounded = surroundings.StandsAt({});
  CollisionFlags flags;
  Vector3 offset = surroundings.Slide({}, displacement, flags);
  if (flags.sides && wasGrounded) {
    offset = surroundings.StepUp(displacement, offset, flags);
  }
  if (wasGrounded && displacement.y <= 0.0f && !surroundings.StandsAt(offset)) {
    offset = surroundings.SnapDown(offset, flags);
  }
  flags.below = flags.below || surroundings.StandsAt(offset);

  transform.SetPosition(transform.Position() + offset);
  const float frameTime = GetEngine().GetTime().DeltaTime();
  velocity_ = frameTime > 0.0f ? offset / frameTime : Vector3::Zero();
  return flags;
}

bool CharacterMover::IsGrounded() const {
  const Capsule capsule = std::get<Capsule>(WorldShape());
  if (!IsFinite(BoundsOf(capsule))) {
    return false;
  }
  const CharacterSurroundings surroundings(*this, capsule,
                                           BoundsOf(capsule).Expanded(std::max(skinWidth, 0.0f) + 1e-3f), nearby_);
  return surroundings.StandsAt({});
}

}  // namespace engine
