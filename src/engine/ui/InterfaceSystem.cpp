/*
 * Turns pointer input into handler calls on scene elements. A press searches the screen canvases
 * from the top down for a graphic, climbs from it to an element with a handler, and is recorded in
 * presses_ under its pointer id; moves and the release then take their target from that record.
 * Elements are kept as handles and resolved again at each use, because handlers may change the
 * scene between steps. Queued events wait in queue_ until DeliverPointerEvents, which lays out
 * first and then runs them through the same path as direct calls.
 */
#include "engine/ui/InterfaceSystem.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// The cast holds only for handles taken from a SceneObject, as the ones kept in presses_ are.
SceneObject* Resolved(Handle element) { return static_cast<SceneObject*>(HandleTable::Resolve(element)); }

// Accepts null so that the result of Resolved can be passed straight in.
bool CanHear(const SceneObject* object) {
  return object != nullptr && object->ActiveInHierarchy() && !object->IsPendingDestroy();
}

// Any one of the four kinds is enough, so an element with only a drag handler takes the press and
// a click handler on its parent hears nothing.
bool HasPointerHandler(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    Component* c = component.get();
    if (dynamic_cast<PointerPressHandler*>(c) != nullptr || dynamic_cast<PointerReleaseHandler*>(c) != nullptr ||
        dynamic_cast<PointerDragHandler*>(c) != nullptr || dynamic_cast<PointerClickHandler*>(c) != nullptr) {
      return true;
    }
  }
  return false;
}

bool CatchesPointer(const SceneObject& object, const Vector2& point) {
  const auto* graphic = object.GetComponent<Graphic>();
  const auto* rect = object.GetComponent<ElementRect>();
  return graphic != nullptr && graphic->raycastTarget && rect != nullptr && rect->ContainsScreenPoint(point);
}

// The last drawn catching graphic in the subtree: children after their
// parent, later siblings after earlier ones.
SceneObject* TopGraphicIn(SceneObject& object, const Vector2& point) {
  // Returning here prunes the whole subtree, and the group test below does the same, including the
  // graphic on the group's own object.
  if (!CanHear(&object)) return nullptr;
  const auto* group = object.GetComponent<CanvasGroup>();
  if (group != nullptr && !group->blocksPointer) return nullptr;
  const std::vector<SceneObject*>& children = object.Children();
  // Walks the siblings backwards, so the first hit is the one drawn last. A child is tested even
  // when the point is outside its parent's rect.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    // A nested canvas has its own sort order, so it is left to the walk over the registered
    // canvases in GraphicAt.
    if ((*child)->GetComponent<Canvas>() != nullptr) continue;
    if (SceneObject* hit = TopGraphicIn(**child, point)) return hit;
  }
  // The object is drawn beneath its children, so it is tested only after all of them have missed.
  return CatchesPointer(object, point) ? &object : nullptr;
}

SceneObject* ElementTakingPressFrom(SceneObject& graphic, const SceneObject& canvas) {
  for (SceneObject* object = &graphic; object != nullptr; object = object->Parent()) {
    if (HasPointerHandler(*object)) return object;
    // Tested after the handler check, so a handler on the canvas object itself still counts, but
    // nothing above the canvas does.
    if (object == &canvas) break;
  }
  return nullptr;
}

// Calls each component of the element that is a Handler, each looked up
// again first: an earlier one may have deactivated or destroyed the rest.
template <class Handler, class Call>
void Notify(Handle element, const Call& call) {
  SceneObject* object = Resolved(element);
  if (!CanHear(object)) return;
  // The listeners are gathered before any is called, since a handler that adds or removes
  // components would upset a loop over the live list. A component added during the calls is not
  // told of this event.
  std::vector<Ref<Component>> listeners;
  for (const auto& component : object->Components()) {
    if (dynamic_cast<Handler*>(component.get()) != nullptr) listeners.emplace_back(component.get());
  }
  for (const Ref<Component>& listener : listeners) {
    Component* component = listener.Get();
    if (component != nullptr && CanHear(&component->Object())) call(*dynamic_cast<Handler*>(component));
  }
}

// The release goes out before the click, and the click resolves the element afresh, so an element
// that its release handler deactivates gets no click.
void Release(Handle element, const PointerEvent& event, bool overElement) {
  Notify<PointerReleaseHandler>(element, [&](PointerReleaseHandler& handler) { handler.OnPointerUp(event); });
  if (overElement) {
    Notify<PointerClickHandler>(element, [&](PointerClickHandler& handler) { handler.OnPointerClick(event); });
  }
}

Vector2 CentreOf(const SceneObject& element) {
  const auto* rect = element.GetComponent<ElementRect>();
  if (rect == nullptr) {
    const Vector3 position = element.GetTransform().Position();
    return {position.x, position.y};
  }
  // Corners 0 and 2 are taken as the ends of a diagonal, so the midpoint holds for a rotated rect
  // too: (10, 10) and (110, 50) give (60, 30).
  const std::array<Vector3, 4> corners = rect->WorldCorners();
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  return {centre.x, centre.y};
}

}  // namespace

void InterfaceSystem::QueuePointerDown(int pointerId, const Vector2& position) {
  Queue(PointerAction::Down, pointerId, position);
}

void InterfaceSystem::QueuePointerMove(int pointerId, const Vector2& position) {
  Queue(PointerAction::Move, pointerId, position);
}

void InterfaceSystem::QueuePointerUp(int pointerId, const Vector2& position) {
  Queue(PointerAction::Up, pointerId, position);
}

void InterfaceSystem::DeliverPointerEvents() {
  // Comes before routing so that the hit tests see rects that fit the current screen size.
  Layout();
  // Events queued by the handlers themselves wait for the next frame.
  const std::vector<QueuedPointer> events = std::exchange(queue_, {});
  for (const QueuedPointer& event : events) {
    switch (event.action) {
      case PointerAction::Down: PointerDown(event.pointerId, event.position); break;
      case PointerAction::Move: PointerMove(event.pointerId, event.position); break;
      case PointerAction::Up: PointerUp(event.pointerId, event.position); break;
    }
  }
}

void InterfaceSystem::PointerDown(int pointerId, const Vector2& position) {
  // A second press from a pointer whose release was missed first ends the old one. This runs
  // before the hit test because the release handlers may change what lies under the point.
  DropPress(pointerId, position);
  SceneObject* element = ElementAt(position);
  if (element == nullptr) return;
  // Recorded before the handlers run, so PressedElement and IsPressed already report the element
  // inside OnPointerDown.
  presses_.push_back({pointerId, element->GetHandle(), position});
  const PointerEvent event{pointerId, position, position};
  Notify<PointerPressHandler>(element->GetHandle(),
                              [&](PointerPressHandler& handler) { handler.OnPointerDown(event); });
}

void InterfaceSystem::PointerMove(int pointerId, const Vector2& position) {
  const Press* press = FindPress(pointerId);
  if (press == nullptr) return;
  // The handle and the press position are copied out first: a handler may start or end presses,
  // which can leave the pointer into presses_ dangling.
  const Handle element = press->element;
  const PointerEvent event{pointerId, position, press->position};
  Notify<PointerDragHandler>(element, [&](PointerDragHandler& handler) { handler.OnDrag(event); });
}

void InterfaceSystem::PointerUp(int pointerId, const Vector2& position) {
  // Taken out before any handler runs, so during the release this pointer no longer counts as
  // pressing the element, and a nested PointerUp for the same id does nothing.
  const std::optional<Press> press = TakePress(pointerId);
  if (!press) return;
  // Where the pointer is let go decides the click, whatever the release
  // handlers then change.
  const SceneObject* over = ElementAt(position);
  // Compares elements that take the press, not graphics, so pressing a button's label and letting
  // go over its background still clicks.
  const bool overElement = over != nullptr && over->GetHandle() == press->element;
  Release(press->element, {pointerId, position, press->position}, overElement);
}

void InterfaceSystem::Layout() {
  // Laying out writes only Transforms, so no hook can change the list.
  for (Canvas* canvas : canvases_) {
    if (canvas->NeedsLayout()) canvas->Layout();
  }
}

SceneObject* InterfaceSystem::PressedElement(int pointerId) const {
  const Press* press = FindPress(pointerId);
  return press != nullptr ? Resolved(press->element) : nullptr;
}

// With two pointers on one element this stays true until both presses have ended.
bool InterfaceSystem::IsPressed(const SceneObject& element) const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [&](const Press& press) { return Resolved(press.element) == &element; });
}

SceneObject* InterfaceSystem::ElementAt(const Vector2& position) const {
  const Canvas* canvas = nullptr;
  // The canvas is filled in whenever a graphic is returned, so it is read only after the null
  // check.
  SceneObject* graphic = GraphicAt(position, &canvas);
  return graphic != nullptr ? ElementTakingPressFrom(*graphic, canvas->Object()) : nullptr;
}

SceneObject* InterfaceSystem::GraphicAt(const Vector2& position, const Canvas** canvasFound) const {
  const std::vector<Canvas*> canvases = CanvasesInDrawOrder();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if ((*canvas)->Space() != CanvasSpace::Screen) continue;
    if (SceneObject* graphic = TopGraphicIn((*canvas)->Object(), position)) {
      if (canvasFound != nullptr) *canvasFound = *canvas;
      return graphic;
    }
  }
  return nullptr;
}

// Sorts a copy, because Register needs canvases_ to stay in creation order. Equal sort orders keep
// that order: A(1), B(0), C(1) become B, A, C, so C is hit first.
std::vector<Canvas*> InterfaceSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> ordered = canvases_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return ordered;
}

// Goes straight to the element's own handlers, with no hit test and no climb to a parent. It adds
// nothing to presses_, so IsPressed is not changed by it.
void InterfaceSystem::SimulateClick(SceneObject& element) {
  const Handle handle = element.GetHandle();
  const Vector2 centre = CentreOf(element);
  const PointerEvent event{kScriptedPointer, centre, centre};
  Notify<PointerPressHandler>(handle, [&](PointerPressHandler& handler) { handler.OnPointerDown(event); });
  Release(handle, event, true);
}

void InterfaceSystem::Register(Canvas& canvas) {
  // Placed by creation number rather than appended, so a canvas registered again returns to its
  // old place: number 2 goes between 1 and 3. The search relies on the list already being in that
  // order.
  const auto place =
      std::upper_bound(canvases_.begin(), canvases_.end(), canvas.CreationNumber(),
                       [](std::uint64_t number, const Canvas* other) { return number < other->CreationNumber(); });
  canvases_.insert(place, &canvas);
}

void InterfaceSystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

void InterfaceSystem::EndPressesOfHiddenElements() {
  // An element also counts as hidden when something above it is inactive, so hiding a whole panel
  // ends the presses inside it.
  std::erase_if(presses_, [](const Press& press) { return !CanHear(Resolved(press.element)); });
}

void InterfaceSystem::Queue(PointerAction action, int pointerId, const Vector2& position) {
  queue_.push_back({action, pointerId, position});
}

const InterfaceSystem::Press* InterfaceSystem::FindPress(int pointerId) const {
  const auto found = std::find_if(presses_.begin(), presses_.end(),
                                  [pointerId](const Press& press) { return press.pointerId == pointerId; });
  return found != presses_.end() ? &*found : nullptr;
}

std::optional<InterfaceSystem::Press> InterfaceSystem::TakePress(int pointerId) {
  const Press* found = FindPress(pointerId);
  if (found == nullptr) return std::nullopt;
  const Press press = *found;
  // The pointer's distance from the start of the storage is the index to erase. The copy above has
  // to come first, as erasing shifts later entries into that slot.
  presses_.erase(presses_.begin() + (found - presses_.data()));
  return press;
}

void InterfaceSystem::DropPress(int pointerId, const Vector2& position) {
  if (const std::optional<Press> press = TakePress(pointerId)) {
    Release(press->element, {pointerId, position, press->position}, false);
  }
}

}  // namespace engine
