#include "engine/ui/ElementRect.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }

Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
  return {LerpUnclamped(a.x, b.x, t.x), LerpUnclamped(a.y, b.y, t.y)};
}

// The z of the cross product of two screen-plane vectors.
float CrossZ(const Vector3& a, const Vector3& b) { return a.x * b.y - a.y * b.x; }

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

std::array<Vector3, 4> ElementRect::WorldCorners() const {
  const PixelRect rect = LocalRect();
  const Transform& transform = GetTransform();
  return {transform.TransformPoint({rect.min.x, rect.min.y, 0}), transform.TransformPoint({rect.min.x, rect.max.y, 0}),
          transform.TransformPoint({rect.max.x, rect.max.y, 0}), transform.TransformPoint({rect.max.x, rect.min.y, 0})};
}

bool ElementRect::ContainsScreenPoint(const Vector2& point) const {
  const std::array<Vector3, 4> corners = WorldCorners();
  // A quad scaled to nothing or turned edge-on covers no screen: without
  // this every point would lie on the same side of its zero-length edges.
  const float doubledArea = CrossZ(corners[2] - corners[0], corners[3] - corners[1]);
  if (doubledArea == 0) return false;
  // Inside a convex quad: on the same side of all four edges, whichever way
  // a mirroring scale has wound them. Edges count as inside; a NaN anywhere
  // is on no side.
  bool allLeft = true;
  bool allRight = true;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vector3& from = corners[i];
    const Vector3& to = corners[(i + 1) % corners.size()];
    const float side = CrossZ(to - from, Vector3(point.x, point.y, 0) - from);
    allLeft = allLeft && side >= 0;
    allRight = allRight && side <= 0;
  }
  return allLeft || allRight;
}

std::optional<Vector2> ElementRect::ScreenToLocal(const Vector2& point) const {
  // The screen looks along z; an upright element's plane is met at its own
  // depth, so its reading is exact.
  const Transform& transform = GetTransform();
  const Vector3 origin = transform.Position();
  const Vector3 normal =
      Vector3::Cross(transform.TransformPoint({1, 0, 0}) - origin, transform.TransformPoint({0, 1, 0}) - origin);
  if (normal.z == 0) return std::nullopt;
  const float depth = (normal.x * (origin.x - point.x) + normal.y * (origin.y - point.y)) / normal.z;
  const Vector3 local = transform.InverseTransformPoint({point.x, point.y, origin.z + depth});
  return Vector2(local.x, local.y);
}

void ElementRect::Layout() {
  Place();
  LayoutElementsBelow(Object());
}

void ElementRect::OnDeactivate() { GetEngine().GetInterface().EndPressesOfHiddenElements(); }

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
