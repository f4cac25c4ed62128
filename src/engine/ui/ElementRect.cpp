#include "engine/ui/ElementRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }

Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
  return {LerpUnclamped(a.x, b.x, t.x), LerpUnclamped(a.y, b.y, t.y)};
}

}  // namespace

PixelRect ChildAreaOf(const SceneObject& object) {
  if (const auto* canvas = object.GetComponent<Canvas>()) return canvas->LocalRect();
  if (const auto* element = object.GetComponent<ElementRect>()) return element->LocalRect();
  const SceneObject* parent = object.Parent();
  if (parent == nullptr) return {};
  const PixelRect area = ChildAreaOf(*parent);
  const Vector3& position = object.GetTransform().LocalPosition();
  const Vector2 offset(position.x, position.y);
  return {area.min - offset, area.max - offset};
}

void LayoutElementsBelow(SceneObject& object) {
  for (SceneObject* child : object.Children()) {
    if (!child->ActiveSelf() || child->GetComponent<Canvas>() != nullptr) continue;
    if (auto* element = child->GetComponent<ElementRect>()) element->Place();
    LayoutElementsBelow(*child);
  }
}

void ElementRect::SetAnchorMin(const Vector2& anchor) { SetAnchors(anchor, anchorMax_); }

void ElementRect::SetAnchorMax(const Vector2& anchor) { SetAnchors(anchorMin_, anchor); }

void ElementRect::SetAnchors(const Vector2& min, const Vector2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Layout();
}

void ElementRect::SetPivot(const Vector2& pivot) { Relayout(pivot_, pivot); }

void ElementRect::SetAnchoredPosition(const Vector2& position) {
  anchoredPosition_ = position;
  // The elements below sit relative to this one's pivot: they stay put.
  Place();
}

void ElementRect::SetSizeDelta(const Vector2& sizeDelta) { Relayout(sizeDelta_, sizeDelta); }

void ElementRect::SetSize(const Vector2& size) { SetSizeDelta(size - AnchorSpread()); }

Vector2 ElementRect::Size() const { return AnchorSpread() + sizeDelta_; }

PixelRect ElementRect::LocalRect() const {
  const Vector2 size = Size();
  const Vector2 min = -Scale(pivot_, size);
  return {min, min + size};
}

std::array<Vector3, 4> ElementRect::WorldCorners() const { return CornersOf(LocalRect()); }

std::array<Vector3, 4> ElementRect::CornersOf(const PixelRect& rect) const {
  const Transform& transform = GetTransform();
  return {transform.TransformPoint({rect.min.x, rect.min.y, 0}), transform.TransformPoint({rect.min.x, rect.max.y, 0}),
          transform.TransformPoint({rect.max.x, rect.max.y, 0}), transform.TransformPoint({rect.max.x, rect.min.y, 0})};
}

bool ElementRect::ContainsScreenPoint(const Vector2& point) const {
  const PixelRect rect = LocalRect();
  if (rect.Size().x == 0 || rect.Size().y == 0) return false;
  const std::array<Vector3, 4> corners = CornersOf(rect);
  // Inside a convex quad: on the same side of all four edges, whichever way
  // a mirroring scale has wound them. Edges count as inside.
  bool anyLeft = false;
  bool anyRight = false;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vector3& from = corners[i];
    const Vector3& to = corners[(i + 1) % corners.size()];
    const float side = (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
    anyLeft = anyLeft || side > 0;
    anyRight = anyRight || side < 0;
  }
  return !(anyLeft && anyRight);
}

Vector2 ElementRect::ScreenToLocal(const Vector2& point) const {
  const Vector3 local = GetTransform().InverseTransformPoint({point.x, point.y, GetTransform().Position().z});
  return {local.x, local.y};
}

void ElementRect::Layout() {
  Place();
  LayoutElementsBelow(Object());
}

void ElementRect::Relayout(Vector2& setting, const Vector2& value) {
  setting = value;
  Layout();
}

PixelRect ElementRect::ParentArea() const {
  const SceneObject* parent = Object().Parent();
  return parent != nullptr ? ChildAreaOf(*parent) : PixelRect{};
}

Vector2 ElementRect::AnchorSpread() const { return Scale(anchorMax_ - anchorMin_, ParentArea().Size()); }

void ElementRect::Place() {
  // A canvas places itself.
  if (Object().Parent() == nullptr || Object().GetComponent<Canvas>() != nullptr) return;
  const PixelRect area = ParentArea();
  const Vector2 anchorLow = Lerp(area.min, area.max, anchorMin_);
  const Vector2 anchorHigh = Lerp(area.min, area.max, anchorMax_);
  const Vector2 position = Lerp(anchorLow, anchorHigh, pivot_) + anchoredPosition_;
  Transform& transform = GetTransform();
  const Vector3& current = transform.LocalPosition();
  // Unchanged places are not written, so a still interface is never listed
  // as moved.
  if (current.x != position.x || current.y != position.y)
    transform.SetLocalPosition({position.x, position.y, current.z});
}

}  // namespace engine
