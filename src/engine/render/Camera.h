#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/DepthTextureMode.h"
#include "engine/render/RenderMember.h"
#include "engine/scene/ComponentType.h"

namespace engine {

// A view of the world onto the whole screen. It looks along its object's
// forward (+z) with its up (+y); the object's scale plays no part.
// Screen points are pixels from the bottom left, with a depth: the distance
// along the camera's forward axis, negative behind it.
class Camera : public ComponentOf<Camera, RenderMember<Camera, &RenderSettings::Cameras>> {
 public:
  struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
  };

  static void Describe(ComponentTypeBuilder<Camera>& type) {
    type.Name("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Range(1, 179)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Range(0.01, 100000)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Range(0.01, 100000)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Property("depthTextureMode", &Camera::GetDepthTextureMode, &Camera::SetDepthTextureMode);
  }

  // The first active camera, in creation order, whose object is tagged
  // "MainCamera" and not about to be destroyed; null when there is none.
  static Camera* Main(Engine& engine);

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  DepthTextureMode GetDepthTextureMode() const { return depthTextureMode_; }
  void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }

  // Width over height of the screen, read from the display each time.
  float Aspect() const;

  // A point on the camera's own plane (depth 0) has no place on the screen
  // and gets the screen's centre. Points behind come out mirrored through it.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The inverse: screen x and y in pixels, z the depth along forward.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // From the near plane through the screen point, away from the camera.
  Ray ScreenPointToRay(const Vector2& screen) const;

  // World to camera space (x right, y up, z forward).
  Matrix4x4 ViewMatrix() const;
  // Camera space to clip space; see Matrix4x4::Perspective.
  Matrix4x4 ProjectionMatrix() const;

 private:
  // Half the view's height and width at depth 1.
  Vector2 HalfExtentAtUnitDepth() const;
  Vector2 ScreenSize() const;
  Vector3 ScreenToLocalPoint(const Vector3& screen) const;

  DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
};

}  // namespace engine
