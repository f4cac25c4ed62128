#include "render/ui/InterfaceDrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/Engine.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/TextLabel.h"
#include "render/ui/PictureAtlas.h"
#include "render/ui/TextLayout.h"

namespace render {

namespace {

using engine::Color;
using engine::PixelRect;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kPressedShade = 0.75f;
constexpr float kUnusableShade = 0.55f;

Color Shaded(Color color, float shade) { return {color.r * shade, color.g * shade, color.b * shade, color.a}; }

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A viewport point and the depth the scene's depth test reads there.
struct Placed {
  Vector2 position;
  float depth = -1;
};

// The main camera as world canvases are seen through it, its projection
// taken once a frame rather than at every corner.
struct SceneView {
  explicit SceneView(const engine::Camera& seenBy) : camera(seenBy), projection(seenBy.ProjectionMatrix()) {}

  // The depth, as the scene's depth buffer holds it, of a point this far in
  // front of the camera; one past the far plane is held at the far plane, as
  // the sky is.
  float Depth(float distance) const {
    return std::min((projection.At(2, 2) * distance + projection.At(2, 3)) / distance, 1.0f);
  }

  const engine::Camera& camera;
  engine::Matrix4x4 projection;
};

// Maps an element's own pixels to the viewport's: through its Transform to
// screen pixels (through the camera for a world canvas, with its depth),
// then stretched to the viewport.
class Placement {
 public:
  Placement(const engine::Transform& transform, const SceneView* view, const Vector2& stretch,
            const Vector2& shift = {})
      : transform_(&transform), view_(view), stretch_(stretch), shift_(shift) {}

  std::optional<Placed> operator()(const Vector2& local) const {
    const Vector3 world = transform_->TransformPoint({local.x, local.y, 0});
    Vector2 screen(world.x, world.y);
    float depth = -1;
    if (view_ != nullptr) {
      const Vector3 seen = view_->camera.WorldToScreenPoint(world);
      if (!(seen.z > view_->camera.nearClipPlane)) return std::nullopt;
      screen = {seen.x, seen.y};
      depth = view_->Depth(seen.z);
    }
    screen = screen + shift_;
    return Placed{{screen.x * stretch_.x, screen.y * stretch_.y}, depth};
  }

  Placement Shifted(const Vector2& shift) const { return {*transform_, view_, stretch_, shift}; }

 private:
  const engine::Transform* transform_;
  const SceneView* view_;
  Vector2 stretch_;
  Vector2 shift_;
};

// Where on the rect's boundary a ray from its centre at this angle leaves it.
Vector2 RimPoint(const PixelRect& rect, float radians) {
  const Vector2 half = rect.Size() * 0.5f;
  const float dx = std::cos(radians);
  const float dy = std::sin(radians);
  const float across = std::abs(dx) > 1e-6f ? half.x / std::abs(dx) : INFINITY;
  const float up = std::abs(dy) > 1e-6f ? half.y / std::abs(dy) : INFINITY;
  const float reach = std::min(across, up);
  return rect.Center() + Vector2(dx * reach, dy * reach);
}

// A pie from the top, clockwise like a clock's hand, as a fan around the
// centre that passes through every corner it sweeps.
std::vector<Vector2> RadialFan(const PixelRect& rect, float fill) {
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  constexpr float kTop = std::numbers::pi_v<float> / 2;
  const float sweep = fill * kTurn;
  std::vector<float> swept{0};
  const Vector2 half = rect.Size() * 0.5f;
  const float cornerAngle = std::atan2(half.y, half.x);
  for (const float corner : {cornerAngle, kTurn / 2 - cornerAngle, kTurn / 2 + cornerAngle, kTurn - cornerAngle}) {
    // Clockwise from the top.
    const float along = std::fmod(kTop - corner + 2 * kTurn, kTurn);
    if (along > 0 && along < sweep) swept.push_back(along);
  }
  std::sort(swept.begin(), swept.end());
  swept.push_back(sweep);
  std::vector<Vector2> fan{rect.Center()};
  for (const float along : swept) fan.push_back(RimPoint(rect, kTop - along));
  return fan;
}

// The part of the image's rect its fill shows, as a fan (first point
// shared by every triangle); empty when nothing shows.
std::vector<Vector2> FilledShape(const engine::Image& image, const PixelRect& rect) {
  const float fill = image.fillMethod == engine::FillMethod::None ? 1.0f : image.ShownFill();
  if (fill <= 0) return {};
  PixelRect shown = rect;
  switch (image.fillMethod) {
    case engine::FillMethod::None: break;
    case engine::FillMethod::Horizontal: shown.max.x = rect.min.x + rect.Size().x * fill; break;
    case engine::FillMethod::Vertical: shown.max.y = rect.min.y + rect.Size().y * fill; break;
    case engine::FillMethod::Radial:
      if (fill < 1) return RadialFan(rect, fill);
      break;
  }
  return {shown.min, {shown.min.x, shown.max.y}, shown.max, {shown.max.x, shown.min.y}};
}

class Builder {
 public:
  Builder(engine::Engine& engine, const Vector2& viewport, const FontAtlas& font, PictureAtlas& pictures)
      : interface_(engine.GetInterface()), font_(font), pictures_(pictures) {
    if (const engine::Camera* camera = engine::Camera::Main(engine)) view_.emplace(*camera);
    const engine::Display& display = engine.GetDisplay();
    stretch_ = {viewport.x / static_cast<float>(std::max(display.ScreenWidth(), 1)),
                viewport.y / static_cast<float>(std::max(display.ScreenHeight(), 1))};
  }

  void Draw(const engine::Canvas& canvas) {
    const bool world = canvas.Space() == engine::CanvasSpace::World;
    if (world && !view_) return;
    DrawTree(canvas.Object(), world ? &*view_ : nullptr, true);
  }

  InterfaceDrawList Take() { return std::move(list_); }

 private:
  void DrawTree(const SceneObject& object, const SceneView* view, bool isCanvas) {
    if (!object.ActiveInHierarchy()) return;
    // A canvas inside another draws in its own turn.
    if (!isCanvas && object.GetComponent<engine::Canvas>() != nullptr) return;
    const auto* group = object.GetComponent<engine::CanvasGroup>();
    if (group != nullptr && !(group->alpha > 0)) return;
    const Placement placement(object.GetTransform(), view, stretch_);
    const auto* stick = object.GetComponent<engine::VirtualJoystick>();
    if (stick != nullptr) {
      if (!stick->IsHeld()) return;
      const Vector3 rest = object.GetTransform().Position();
      DrawGraphics(object, placement.Shifted(stick->Centre() - Vector2(rest.x, rest.y)));
    } else {
      DrawGraphics(object, placement);
    }
    for (const SceneObject* child : object.Children()) DrawTree(*child, view, false);
  }

  void DrawGraphics(const SceneObject& object, const Placement& placement) {
    if (object.GetComponent<engine::ElementRect>() == nullptr && object.GetComponent<engine::Canvas>() == nullptr)
      return;
    const PixelRect rect = engine::ChildAreaOf(object);
    for (const auto& component : object.Components()) {
      if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) {
        DrawImage(*image, placement, rect);
      } else if (const auto* label = dynamic_cast<const engine::TextLabel*>(component.get())) {
        DrawLabel(*label, placement, rect);
      }
    }
  }

  void DrawImage(const engine::Image& image, const Placement& placement, const PixelRect& rect) {
    Color color = image.ShownColor();
    if (image.picture != nullptr && !PictureAtlas::HasPixels(*image.picture)) color = Times(color, image.picture->color);
    color = ControlShade(image.Object(), color);
    if (!(color.a > 0)) return;
    const std::vector<Vector2> shape = FilledShape(image, rect);
    if (shape.empty()) return;
    if (image.picture == nullptr) {
      const Vector2 half = rect.Size() * 0.5f;
      const std::size_t first = Open(InterfaceInk::Panel, 0);
      // Its uv is the offset from its centre: min is the top left.
      EmitFan(placement, shape, rect, InterfaceInk::Panel, color, half, {{-half.x, half.y}, {half.x, -half.y}});
      Close(image.Object(), InterfaceInk::Panel, first);
      return;
    }
    const AtlasSpot spot = pictures_.Place(image.picture);
    const std::size_t first = Open(InterfaceInk::Picture, spot.page);
    EmitFan(placement, shape, rect, InterfaceInk::Picture, color, {}, spot.uv);
    Close(image.Object(), InterfaceInk::Picture, first);
  }

  void DrawLabel(const engine::TextLabel& label, const Placement& placement, const PixelRect& rect) {
    const Color color = label.ShownColor();
    if (!(color.a > 0) || label.text.empty() || !(label.fontSize > 0)) return;
    const TextBlock block = LayOutText(font_, label.text, label.fontSize, label.alignment, rect);
    const std::size_t first = Open(InterfaceInk::Letter, 0);
    for (const PlacedGlyph& glyph : block.glyphs) {
      const PixelRect& r = glyph.rect;
      EmitFan(placement, {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}}, r, InterfaceInk::Letter, color, {},
              glyph.uv);
    }
    Close(label.Object(), InterfaceInk::Letter, first);
  }

  // A control's own picture darkens while pressed; a button that cannot be
  // used is greyed (a read-only slider is a gauge, shown as it is).
  Color ControlShade(const SceneObject& object, const Color& color) const {
    const auto* control = object.GetComponent<engine::Selectable>();
    if (control == nullptr) return color;
    const bool usable = control->IsInteractable();
    if (usable && interface_.IsPressed(object)) return Shaded(color, kPressedShade);
    if (!usable && object.GetComponent<engine::Button>() != nullptr) return Shaded(color, kUnusableShade);
    return color;
  }

  // The uv of a point of the rect: uv's min is the top left.
  static Vector2 UvAt(const Vector2& point, const PixelRect& rect, const PixelRect& uv) {
    const Vector2 size = rect.Size();
    const float across = size.x != 0 ? (point.x - rect.min.x) / size.x : 0;
    const float up = size.y != 0 ? (point.y - rect.min.y) / size.y : 0;
    return {uv.min.x + (uv.max.x - uv.min.x) * across, uv.max.y - (uv.max.y - uv.min.y) * up};
  }

  // The fan's points lie in `rect`, whose corners the uv rect's match.
  void EmitFan(const Placement& placement, const std::vector<Vector2>& fan, const PixelRect& rect, InterfaceInk ink,
               const Color& color, const Vector2& halfSize, const PixelRect& uv) {
    std::vector<InterfaceVertex> corners;
    for (const Vector2& point : fan) {
      const std::optional<Placed> at = placement(point);
      if (!at) return;
      corners.push_back({at->position, UvAt(point, rect, uv), color, static_cast<float>(ink), halfSize, at->depth});
    }
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
      list_.vertices.insert(list_.vertices.end(), {corners[0], corners[i], corners[i + 1]});
    }
  }

  // Starts a graphic's triangles in a batch that draws its page.
  std::size_t Open(InterfaceInk ink, int page) {
    const std::size_t first = list_.vertices.size();
    if (list_.batches.empty() || (ink == InterfaceInk::Picture && list_.batches.back().page != page)) {
      list_.batches.push_back({page, first, 0});
    }
    return first;
  }

  void Close(const SceneObject& object, InterfaceInk ink, std::size_t first) {
    const std::size_t count = list_.vertices.size() - first;
    list_.batches.back().count += count;
    if (count > 0) list_.drawn.push_back({&object, ink, first, count});
  }

  engine::InterfaceSystem& interface_;
  std::optional<SceneView> view_;
  const FontAtlas& font_;
  PictureAtlas& pictures_;
  Vector2 stretch_;
  InterfaceDrawList list_;
};

}  // namespace

std::vector<const DrawnGraphic*> InterfaceDrawList::Of(const engine::SceneObject& object) const {
  std::vector<const DrawnGraphic*> found;
  for (const DrawnGraphic& graphic : drawn) {
    if (graphic.object == &object) found.push_back(&graphic);
  }
  return found;
}

InterfaceDrawList BuildInterfaceDrawList(engine::Engine& engine, const engine::Vector2& viewport, const FontAtlas& font,
                                         PictureAtlas& pictures) {
  Builder builder(engine, viewport, font, pictures);
  std::vector<const engine::Canvas*> world;
  std::vector<const engine::Canvas*> screen;
  for (const engine::Canvas* canvas : engine.GetInterface().CanvasesInDrawOrder())
    (canvas->Space() == engine::CanvasSpace::World ? world : screen).push_back(canvas);
  // Within a sort order the nearer world canvas covers the farther: a sign
  // behind the player does not hide the bubble over it.
  if (const engine::Camera* camera = engine::Camera::Main(engine)) {
    const auto depth = [camera](const engine::Canvas* canvas) {
      return camera->WorldToScreenPoint(canvas->GetTransform().Position()).z;
    };
    std::stable_sort(world.begin(), world.end(), [&](const engine::Canvas* a, const engine::Canvas* b) {
      return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : depth(a) > depth(b);
    });
  }
  for (const std::vector<const engine::Canvas*>* canvases : {&world, &screen}) {
    for (const engine::Canvas* canvas : *canvases) builder.Draw(*canvas);
  }
  return builder.Take();
}

}  // namespace render
