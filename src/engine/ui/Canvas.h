#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PixelRect.h"

namespace engine {

// Screen: the canvas covers the screen and its elements' Transform
// positions are screen pixels. World: the canvas is an ordinary object of
// the scene (under a rock, say) and its Transform scales its pixels into the
// world: a scale of 0.01 gives 100 pixels to a unit.
enum class CanvasSpace { Screen, World };
std::span<const Enumerator> EnumeratorsOf(CanvasSpace);

// The root of an interface tree. Canvases draw by sort order, the higher
// over the lower, and by creation order when that is equal; inside a canvas
// children draw over their parents and later siblings over earlier ones.
// Only screen canvases take the pointer. A screen canvas is a root object:
// its layout places it at the origin, unturned, scaled by its ScaleFactor.
class Canvas : public ComponentOf<Canvas> {
 public:
  static void Describe(ComponentTypeBuilder<Canvas>& type) {
    type.Name("Canvas")
        .Field("sortOrder", &Canvas::sortOrder)
        .Property("space", &Canvas::Space, &Canvas::SetSpace)
        .Property("worldSize", &Canvas::WorldSize, &Canvas::SetWorldSize)
        .Property("worldPivot", &Canvas::WorldPivot, &Canvas::SetWorldPivot)
        .Property("referenceResolution", &Canvas::ReferenceResolution, &Canvas::SetReferenceResolution)
        .Property("matchWidthOrHeight", &Canvas::MatchWidthOrHeight, &Canvas::SetMatchWidthOrHeight);
  }

  int sortOrder = 0;

  CanvasSpace Space() const { return space_; }
  void SetSpace(CanvasSpace space);
  // A world canvas's own size in pixels and the point of it, in fractions,
  // that sits at its Transform position.
  const Vector2& WorldSize() const { return worldSize_; }
  void SetWorldSize(const Vector2& size);
  const Vector2& WorldPivot() const { return worldPivot_; }
  void SetWorldPivot(const Vector2& pivot);

  // The screen size a screen canvas is laid out for; zero (the default)
  // lays it out in screen pixels. On another screen the canvas is scaled to
  // fit it by its width (match 0), its height (match 1) or between the two
  // on a log scale, and its area grows or shrinks on the other axis: one
  // layout serves every aspect.
  const Vector2& ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& resolution);
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match);
  // Screen pixels per canvas pixel: 1 but for a screen canvas with a
  // reference resolution.
  float ScaleFactor() const;

  // The area its elements are laid out in, in the canvas object's pixels.
  PixelRect LocalRect() const;
  // Places the canvas and every active element in it.
  void Layout();
  // Whether the screen has changed size since the last layout.
  bool NeedsLayout() const;

  // Creation order among canvases.
  std::uint64_t CreationNumber() const { return creationNumber_; }

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void PlaceOnScreen();
  template <class T>
  void Relayout(T& setting, const T& value) {
    setting = value;
    Layout();
  }
  Vector2 ScreenSize() const;

  CanvasSpace space_ = CanvasSpace::Screen;
  Vector2 worldSize_{100, 100};
  Vector2 worldPivot_{0.5f, 0.5f};
  Vector2 referenceResolution_;
  float matchWidthOrHeight_ = 0;
  std::uint64_t creationNumber_ = 0;
  Vector2 laidOutScreenSize_;
};

}  // namespace engine
