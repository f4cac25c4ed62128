#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/ui/ElementRect.h"

namespace engine {

namespace {

constexpr Enumerator kCanvasSpaces[] = {{"Screen", static_cast<int>(CanvasSpace::Screen)},
                                        {"World", static_cast<int>(CanvasSpace::World)}};

}  // namespace

std::span<const Enumerator> EnumeratorsOf(CanvasSpace) { return kCanvasSpaces; }

void Canvas::SetSpace(CanvasSpace space) { Relayout(space_, space); }

void Canvas::SetWorldSize(const Vector2& size) { Relayout(worldSize_, size); }

void Canvas::SetWorldPivot(const Vector2& pivot) { Relayout(worldPivot_, pivot); }

PixelRect Canvas::LocalRect() const {
  if (space_ == CanvasSpace::Screen) return {Vector2::Zero(), ScreenSize()};
  const Vector2 min(-worldPivot_.x * worldSize_.x, -worldPivot_.y * worldSize_.y);
  return {min, min + worldSize_};
}

void Canvas::Layout() {
  PlaceOnScreen();
  LayoutElementsBelow(Object());
}

bool Canvas::NeedsLayout() const { return space_ == CanvasSpace::Screen && laidOutScreenSize_ != ScreenSize(); }

void Canvas::OnCreate() { creationNumber_ = GetEngine().GetInterface().NumberCanvas(); }

void Canvas::OnActivate() {
  // The elements below place themselves as they activate.
  PlaceOnScreen();
  GetEngine().GetInterface().Register(*this);
}

void Canvas::OnDeactivate() { GetEngine().GetInterface().Unregister(*this); }

void Canvas::PlaceOnScreen() {
  laidOutScreenSize_ = ScreenSize();
  if (space_ != CanvasSpace::Screen) return;
  Transform& transform = GetTransform();
  // Unchanged values are not written, so a still canvas is never listed as
  // moved.
  if (transform.LocalPosition() != Vector3::Zero()) transform.SetLocalPosition(Vector3::Zero());
  if (transform.LocalRotation() != Quaternion::Identity()) transform.SetLocalRotation(Quaternion::Identity());
  if (transform.LocalScale() != Vector3::One()) transform.SetLocalScale(Vector3::One());
}

Vector2 Canvas::ScreenSize() const {
  const Display& display = GetEngine().GetDisplay();
  return {static_cast<float>(display.ScreenWidth()), static_cast<float>(display.ScreenHeight())};
}

}  // namespace engine
