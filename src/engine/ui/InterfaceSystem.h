#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Canvas;
class Engine;
class SceneObject;

// Keeps the active canvases, lays out screen canvases when the screen
// changes size, and routes the pointer.
//
// A press goes to the top-most graphic under the pointer that catches it
// (screen canvases only; inactive objects, graphics that are not raycast
// targets and subtrees of canvas groups that block nothing are passed
// over), and from there to the nearest element, that object or one above
// it in its canvas, with a pointer handler on it. A graphic with no handler
// above it swallows the press. Moves and the release go to the element that
// took the press, and a click follows the release when it happens over that
// same element. Each pointer id is followed on its own. Handlers may
// deactivate or destroy anything: each is looked up again before it is
// called. Hiding or destroying the element that took a press ends that
// press with nothing heard, so the element shown again does not get the
// rest of it; a handler that changes itself on a press (a press effect)
// puts itself back when it is deactivated.
class InterfaceSystem {
 public:
  // Everything it routes to comes and goes through its canvases.
  explicit InterfaceSystem(Engine&) {}

  // From the platform (or a test); routed at the start of the next frame,
  // in the order they came.
  void QueuePointerDown(int pointerId, const Vector2& position);
  void QueuePointerMove(int pointerId, const Vector2& position);
  void QueuePointerUp(int pointerId, const Vector2& position);

  // Lays out what the screen size asks for, then routes the queued events.
  void DeliverPointerEvents();

  // Routed at once.
  void PointerDown(int pointerId, const Vector2& position);
  void PointerMove(int pointerId, const Vector2& position);
  void PointerUp(int pointerId, const Vector2& position);

  // Lays out the screen canvases laid out for another screen size; cheap
  // when nothing changed.
  void Layout();

  // The element that took this pointer's press; null when it has none (or
  // the element is gone).
  SceneObject* PressedElement(int pointerId) const;
  // Whether some pointer's press went to this element: what a pressed
  // button shows.
  bool IsPressed(const SceneObject& element) const;
  // The element a press at this point would go to; null when it would hit
  // nothing or be swallowed.
  SceneObject* ElementAt(const Vector2& position) const;
  // The top-most graphic there that catches the pointer, handled or not:
  // whether a touch landed on the interface rather than the world. The
  // canvas it is in goes to `canvas` when asked for.
  SceneObject* GraphicAt(const Vector2& position, const Canvas** canvas = nullptr) const;
  // Active canvases, bottom first: what a renderer draws.
  std::vector<Canvas*> CanvasesInDrawOrder() const;

  // Press, release and click handlers of the object hear a press and a
  // release at its centre, with pointer id kScriptedPointer.
  void SimulateClick(SceneObject& element);
  static constexpr int kScriptedPointer = -1;

  // For canvases.
  std::uint64_t NumberCanvas() { return nextCanvasNumber_++; }
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  // For elements, as they are deactivated: the hidden element under a press
  // is the pressed one or below it.
  void EndPressesOfHiddenElements();

 private:
  enum class PointerAction { Down, Move, Up };
  struct QueuedPointer {
    PointerAction action;
    int pointerId;
    Vector2 position;
  };
  struct Press {
    int pointerId;
    Handle element;
    Vector2 position;
  };

  void Queue(PointerAction action, int pointerId, const Vector2& position);
  const Press* FindPress(int pointerId) const;
  std::optional<Press> TakePress(int pointerId);
  // Ends a press that never saw its release, without a click.
  void DropPress(int pointerId, const Vector2& position);

  std::vector<Canvas*> canvases_;  // creation order
  std::vector<QueuedPointer> queue_;
  std::vector<Press> presses_;
  std::uint64_t nextCanvasNumber_ = 1;
};

}  // namespace engine
