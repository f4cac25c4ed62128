/*
 * Converts between world, camera and screen space for a perspective view. Both directions rest on
 * the half extent of the view at depth 1, which grows in proportion to depth. ScreenToLocalPoint
 * is the shared step behind screen points and rays, and the display size is read anew on each
 * call.
 */
#include "engine/render/Camera.h"

#include "engine/math/MathUtil.h"
#include "engine/math/Trigonometry.h"

namespace engine {

Camera* Camera::Main(Engine& engine) {
  for (Camera* camera : engine.GetRenderSettings().Cameras().Members()) {
    const SceneObject& object = camera->Object();
    if (object.CompareTag("MainCamera") && !object.IsPendingDestroy()) return camera;
  }
  return nullptr;
}

Vector2 Camera::ScreenSize() const {
  const Display& display = GetEngine().GetDisplay();
  return {static_cast<float>(display.ScreenWidth()), static_cast<float>(display.ScreenHeight())};
}

float Camera::Aspect() const {
  const Vector2 size = ScreenSize();
  // A screen without height counts as square, which avoids a division by zero.
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Vector2 Camera::HalfExtentAtUnitDepth() const {
  const float halfAngle = fieldOfView * 0.5f * kDeg2Rad;
  // The tangent of half the vertical angle: 1 at 90 degrees.
  const float halfHeight = Sin(halfAngle) / Cos(halfAngle);
  return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Transform& transform = GetTransform();
  const Vector3 local = Quaternion::Inverse(transform.Rotation()) * (world - transform.Position());
  const Vector2 size = ScreenSize();
  if (local.z == 0) return {size.x * 0.5f, size.y * 0.5f, 0};
  const Vector2 half = HalfExtentAtUnitDepth();
  const float acrossX = local.x / (local.z * half.x);
  // Runs from -1 at the bottom edge to 1 at the top. At 90 degrees on a screen 600 high, y = 1 at
  // depth 2 gives 0.5, so pixel 450.
  const float acrossY = local.y / (local.z * half.y);
  return {(acrossX + 1) * 0.5f * size.x, (acrossY + 1) * 0.5f * size.y, local.z};
}

Vector3 Camera::ScreenToLocalPoint(const Vector3& screen) const {
  const Vector2 size = ScreenSize();
  const Vector2 half = HalfExtentAtUnitDepth();
  const float acrossX = screen.x / size.x * 2 - 1;
  const float acrossY = screen.y / size.y * 2 - 1;
  return {acrossX * half.x * screen.z, acrossY * half.y * screen.z, screen.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * ScreenToLocalPoint(screen);
}

Camera::Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Transform& transform = GetTransform();
  const Vector3 atUnitDepth = transform.Rotation() * ScreenToLocalPoint(Vector3(screen.x, screen.y, 1));
  // The origin uses the vector before it is normalized: its depth is exactly 1, so scaling by
  // nearClipPlane lands on the near plane even off centre.
  return {transform.Position() + atUnitDepth * nearClipPlane, atUnitDepth.Normalized()};
}

Matrix4x4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  // Moves the camera to the origin first, then undoes its rotation, as WorldToScreenPoint does.
  return Matrix4x4::Rotation(Quaternion::Inverse(transform.Rotation())) * Matrix4x4::Translation(-transform.Position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
