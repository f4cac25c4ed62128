/*
 * Turns one pointer's press, drag and release into a tilt vector and a knob position. A press
 * claims the pointer and fixes the centre, Follow recomputes the axes from that centre on each
 * move, and Release clears the claim and the axes.
 */
#include "engine/input/VirtualJoystick.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

Vector2 InsideUnitCircle(const Vector2& tilt) { return tilt.SqrLength() > 1.0f ? tilt.Normalized() : tilt; }

}  // namespace

void VirtualJoystick::SetAxes(float horizontal, float vertical) {
  if (IsActive()) axes_ = InsideUnitCircle({horizontal, vertical});
}

void VirtualJoystick::OnPointerDown(const PointerEvent& event) {
  // A second finger is ignored until the first lets go, so it cannot shift the centre mid-drag.
  if (!IsActive() || pointer_) return;
  pointer_ = event.pointerId;
  centre_ = floating ? event.position : RestPosition();
  Follow(event.position);
}

void VirtualJoystick::OnDrag(const PointerEvent& event) {
  if (IsActive() && IsHeldBy(event)) Follow(event.position);
}

void VirtualJoystick::OnPointerUp(const PointerEvent& event) {
  if (IsActive() && IsHeldBy(event)) Release();
}

void VirtualJoystick::OnCreate() {
  axes_ = Vector2::Zero();
  pointer_.reset();
}

void VirtualJoystick::OnDeactivate() { Release(); }

Vector2 VirtualJoystick::RestPosition() const {
  const Vector3 position = GetTransform().Position();
  return {position.x, position.y};
}

void VirtualJoystick::Follow(const Vector2& pointerPosition) {
  const float range = std::max(handleRange, 1.0f);
  const Vector2 tilt = InsideUnitCircle((pointerPosition - centre_) / range);
  // Only the axes are zeroed; the knob keeps the raw tilt. With range 100 and deadZone 0.2, a 10
  // pixel drag reads as zero yet moves the knob 10 pixels.
  axes_ = tilt.Length() < deadZone ? Vector2::Zero() : tilt;
  MoveKnob(centre_ + tilt * range);
}

void VirtualJoystick::MoveKnob(const Vector2& position) {
  SceneObject* moved = knob.Get();
  if (moved == nullptr) return;
  Transform& transform = moved->GetTransform();
  transform.SetPosition({position.x, position.y, transform.Position().z});
}

void VirtualJoystick::Release() {
  axes_ = Vector2::Zero();
  pointer_.reset();
  MoveKnob(RestPosition());
}

}  // namespace engine
