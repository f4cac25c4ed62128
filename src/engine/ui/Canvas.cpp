/*
 * Sizes and places the root of an interface tree. Each setter stores its value and lays out the
 * whole canvas at once: a screen canvas first takes its Transform from the screen size, then the
 * elements below are placed. Activation places the canvas alone and registers it with the
 * interface, and deactivation unregisters it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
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

void Canvas::SetReferenceResolution(const Vector2& resolution) { Relayout(referenceResolution_, resolution); }

void Canvas::SetMatchWidthOrHeight(float match) { Relayout(matchWidthOrHeight_, match); }

float Canvas::ScaleFactor() const {
  const Vector2 screen = ScreenSize();
  const Vector2& reference = referenceResolution_;
  // The negated test also sends a NaN size to the fallback, and keeps zero out of the divisions
  // and logarithms.
  if (space_ != CanvasSpace::Screen || !(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0))
    return 1;
  // Blending logarithms lets opposite ratios cancel: a 1000x1000 reference on a 2000x500 screen
  // gives 1 and -1, so match 0.5 yields a factor of 1, where averaging the ratios 2 and 0.5 would
  // give 1.25.
  const float byWidth = std::log2(screen.x / reference.x);
  const float byHeight = std::log2(screen.y / reference.y);
  const float factor = std::exp2(LerpUnclamped(byWidth, byHeight, Clamp01(matchWidthOrHeight_)));
  // LocalRect divides by this factor, so an overflow or underflow must not leave it infinite or
  // zero.
  return std::isfinite(factor) && factor > 0 ? factor : 1;
}

PixelRect Canvas::LocalRect() const {
  if (space_ == CanvasSpace::Screen) return {Vector2::Zero(), ScreenSize() / ScaleFactor()};
  // Size (100, 100) with pivot (0.5, 0.5) runs from (-50, -50) to (50, 50).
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
  const Vector3 scale = Vector3::One() * ScaleFactor();
  if (transform.LocalScale() != scale) transform.SetLocalScale(scale);
}

Vector2 Canvas::ScreenSize() const {
  const Display& display = GetEngine().GetDisplay();
  return {static_cast<float>(display.ScreenWidth()), static_cast<float>(display.ScreenHeight())};
}

}  // namespace engine
