#pragma once

#include <array>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/PixelRect.h"

namespace engine {

class SceneObject;

// Places an interface element in its parent's rect (see ChildAreaOf). The
// anchors are fractions of the parent rect: where they meet, the element
// keeps its own size; where they spread, it stretches with the parent. The pivot is the
// point of the element, in fractions of its size, that the Transform
// position names, and the anchored position is the pivot's offset from the
// anchors.
//
// The layout writes the Transform's local x and y when the element
// activates, when one of these settings changes and when the screen size
// changes; moving it under another parent does not, so call Layout() then.
// Between layouts the Transform is the game's to write: an arrow can be
// moved and turned directly.
class ElementRect : public ComponentOf<ElementRect> {
 public:
  static void Describe(ComponentTypeBuilder<ElementRect>& type) {
    type.Name("ElementRect")
        .Property("anchorMin", &ElementRect::AnchorMin, &ElementRect::SetAnchorMin)
        .Range(-10, 10)
        .Property("anchorMax", &ElementRect::AnchorMax, &ElementRect::SetAnchorMax)
        .Range(-10, 10)
        .Property("pivot", &ElementRect::Pivot, &ElementRect::SetPivot)
        .Range(-10, 10)
        .Property("anchoredPosition", &ElementRect::AnchoredPosition, &ElementRect::SetAnchoredPosition)
        .Range(-100000, 100000)
        .Property("sizeDelta", &ElementRect::SizeDelta, &ElementRect::SetSizeDelta)
        .Range(-100000, 100000);
  }

  const Vector2& AnchorMin() const { return anchorMin_; }
  const Vector2& AnchorMax() const { return anchorMax_; }
  const Vector2& Pivot() const { return pivot_; }
  const Vector2& AnchoredPosition() const { return anchoredPosition_; }
  // The size beyond what the anchors' spread gives: the whole size when the
  // anchors meet.
  const Vector2& SizeDelta() const { return sizeDelta_; }

  void SetAnchorMin(const Vector2& anchor);
  void SetAnchorMax(const Vector2& anchor);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& pivot);
  void SetAnchoredPosition(const Vector2& position);
  void SetSizeDelta(const Vector2& sizeDelta);
  // Sets the size delta that gives this size in the parent rect as it is.
  void SetSize(const Vector2& size);

  // In pixels, from the parent rect as it is now.
  Vector2 Size() const;
  // The element's rect around its pivot, in its own pixels.
  PixelRect LocalRect() const;
  // Bottom left, top left, top right, bottom right, turned and scaled by
  // the Transforms up the tree.
  std::array<Vector3, 4> WorldCorners() const;
  // On a screen-space canvas world x and y are screen pixels.
  bool ContainsScreenPoint(const Vector2& point) const;
  // A screen point in the element's own pixels, relative to its pivot: where
  // the screen's line of sight through it meets the element's plane. None
  // for an element scaled flat or seen edge-on.
  std::optional<Vector2> ScreenToLocal(const Vector2& point) const;

  // Lays out this element and the active elements under it.
  void Layout();

 protected:
  void OnActivate() override { Place(); }
  // A hidden element loses its press: it could not hear the release.
  void OnDeactivate() override;

 private:
  friend void LayoutElementsBelow(SceneObject& object);

  void Place();
  PixelRect ParentArea() const;
  // What the anchors' spread over the parent rect adds to the size delta.
  Vector2 AnchorSpread() const;
  void Relayout(Vector2& setting, const Vector2& value);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
};

// The rect an object gives the elements under it: its canvas's or its
// element's. A plain object (a group, say) passes on its parent's, seen from
// where it sits; its turn and scale are not taken into account.
PixelRect ChildAreaOf(const SceneObject& object);

// Lays out every active element in the subtree below the object, stopping
// at other canvases, which lay out their own.
void LayoutElementsBelow(SceneObject& object);

}  // namespace engine
