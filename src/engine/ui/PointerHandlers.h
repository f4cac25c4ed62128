#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Screen pixels, origin at the bottom left, y up.
struct PointerEvent {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
};

// A component that also derives from one of these hears the pointer on its
// interface element (or on a child element that has no handler of its own).
class PointerPressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& event) = 0;

 protected:
  ~PointerPressHandler() = default;
};

// Sent to the element that took the press, wherever the pointer is released.
class PointerReleaseHandler {
 public:
  virtual void OnPointerUp(const PointerEvent& event) = 0;

 protected:
  ~PointerReleaseHandler() = default;
};

// Sent to the element that took the press while the pointer moves.
class PointerDragHandler {
 public:
  virtual void OnDrag(const PointerEvent& event) = 0;

 protected:
  ~PointerDragHandler() = default;
};

// Sent to the element that took the press when the pointer is released
// over it.
class PointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent& event) = 0;

 protected:
  ~PointerClickHandler() = default;
};

}  // namespace engine
