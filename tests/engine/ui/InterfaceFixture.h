#pragma once

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::testing {

// Writes the pointer calls it hears into a journal as "name:Down" and so
// on; an optional reaction runs after the press is written.
class PointerRecorder : public ComponentOf<PointerRecorder>,
                        public PointerPressHandler,
                        public PointerReleaseHandler,
                        public PointerDragHandler {
 public:
  PointerRecorder(std::vector<std::string>& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}

  std::function<void(PointerRecorder&)> onDown;

  void OnPointerDown(const PointerEvent&) override {
    Note("Down");
    if (onDown) onDown(*this);
  }
  void OnPointerUp(const PointerEvent&) override { Note("Up"); }
  void OnDrag(const PointerEvent& event) override {
    Note("Drag " + std::to_string(static_cast<int>(event.position.x)) + "," +
         std::to_string(static_cast<int>(event.pressPosition.x)));
  }

 private:
  void Note(const std::string& what) { journal_->push_back(name_ + ":" + what); }
  std::vector<std::string>* journal_;
  std::string name_;
};

class InterfaceTest : public EngineTest {
 protected:
  InterfaceSystem& Interface() { return engine.GetInterface(); }

  Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
    Canvas& canvas = GetScene().CreateObject(name).AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
  }

  // Anchored at the parent's bottom left, so `centre` is the pivot's offset
  // from that corner; with an image that catches the pointer.
  SceneObject& MakeElement(SceneObject& parent, const std::string& name, const Vector2& centre, const Vector2& size) {
    SceneObject& object = GetScene().CreateObject(name, &parent);
    ElementRect& rect = object.AddComponent<ElementRect>();
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
    object.AddComponent<Image>();
    return object;
  }

  // A button whose clicks are written as "name:Click".
  Button& MakeButton(SceneObject& parent, const std::string& name, const Vector2& centre,
                     const Vector2& size = {100, 100}) {
    Button& button = MakeElement(parent, name, centre, size).AddComponent<Button>();
    connections.push_back(button.Clicked().Connect([this, name] { journal.push_back(name + ":Click"); }));
    return button;
  }

  // An element whose pointer calls are written as "name:Down" and so on.
  PointerRecorder& MakeRecorder(SceneObject& parent, const std::string& name, const Vector2& centre,
                                const Vector2& size) {
    return MakeElement(parent, name, centre, size).AddComponent<PointerRecorder>(journal, name);
  }

  // Pressed at the first point, moved through the middle ones and released
  // at the last.
  void Stroke(const std::vector<Vector2>& path, int pointerId = 0) {
    Interface().PointerDown(pointerId, path.front());
    for (std::size_t i = 1; i + 1 < path.size(); ++i) Interface().PointerMove(pointerId, path[i]);
    Interface().PointerUp(pointerId, path.back());
  }
  void Tap(const Vector2& at, int pointerId = 0) { Stroke({at}, pointerId); }

  std::vector<Connection> connections;
};

}  // namespace engine::testing
