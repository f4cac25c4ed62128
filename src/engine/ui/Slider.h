#pragma once

#include <span>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/BoundCall.h"
#include "engine/ui/ComponentSignal.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The way a slider's value grows across its rect.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
std::span<const Enumerator> EnumeratorsOf(SliderDirection);

// A value in a range, shown by a fill that grows and a handle that slides;
// pressing or dragging on it sets the value when it is interactable.
// Every write is capped to the range (and rounded with whole numbers), and
// the value-changed subscribers hear only actual changes. Content sets the
// range before the value, as a value is capped when it is written.
class Slider : public ComponentOf<Slider, Selectable>, public PointerPressHandler, public PointerDragHandler {
 public:
  static void Describe(ComponentTypeBuilder<Slider>& type) {
    // The range before the value, which is capped as it is written; an
    // authored value is where the slider starts, not a change to announce.
    DescribeSelectableFields(type.Name("Slider"))
        .Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
        .Range(-1000000, 1000000)
        .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
        .Range(-1000000, 1000000)
        .Traced("maxValue")
        .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::Value, &Slider::SetValueWithoutNotify)
        .Range(-1000000, 1000000)
        .Traced("value")
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
  }

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  bool WholeNumbers() const { return wholeNumbers_; }
  float Value() const { return value_; }
  // Where the value lies in the range, 0 to 1; 0 for an empty range.
  float NormalizedValue() const;

  // Each re-caps the value, notifying when that changes it.
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  void SetWholeNumbers(bool wholeNumbers);

  // A write made from inside a value-changed subscriber or bound call takes
  // effect without a further notification, so handlers that set the value
  // cannot chase each other.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetNormalizedValue(float normalized);

  Signal<float>& ValueChanged() { return valueChanged_.Subscribers(); }
  // Called after the subscribers, each with the new value, unless they
  // destroyed the slider.
  std::vector<BoundCall> onValueChanged;

  SliderDirection direction = SliderDirection::LeftToRight;
  // Stretched from the slider's start to the value (its anchors are set).
  Ref<ElementRect> fillRect;
  // Anchored at the value.
  Ref<ElementRect> handleRect;

  void OnPointerDown(const PointerEvent& event) override { TakePointer(event); }
  void OnDrag(const PointerEvent& event) override { TakePointer(event); }

 protected:
  void OnActivate() override { ShowValue(); }

 private:
  // False when the capped value equals the current one.
  bool Store(float value);
  // The range's ends, whichever way round it was given.
  float Low() const;
  float High() const;
  float Capped(float value) const;
  void Notify();
  void ShowValue();
  void TakePointer(const PointerEvent& event);
  int Axis() const;
  bool Reversed() const;

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  ComponentSignal<float> valueChanged_;
};

}  // namespace engine
