/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Values
 * from the setters and from the pointer go through Capped and Store, which redraws only on a real
 * change; SetValue then announces it. The pointer path works in fractions of the slider's rect,
 * flipped for the reversed directions.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

constexpr Enumerator kSliderDirections[] = {
    {"LeftToRight", static_cast<int>(SliderDirection::LeftToRight)},
    {"RightToLeft", static_cast<int>(SliderDirection::RightToLeft)},
    {"BottomToTop", static_cast<int>(SliderDirection::BottomToTop)},
    {"TopToBottom", static_cast<int>(SliderDirection::TopToBottom)},
};

}  // namespace

std::span<const Enumerator> EnumeratorsOf(SliderDirection) { return kSliderDirections; }

float Slider::NormalizedValue() const { return InverseLerp(Low(), High(), value_); }

void Slider::SetMinValue(float minValue) {
  minValue_ = minValue;
  // Setting the value again caps it to the new range and announces it only if that moved it: with
  // a value of 8, lowering the maximum from 10 to 5 announces 5.
  SetValue(value_);
}

void Slider::SetMaxValue(float maxValue) {
  maxValue_ = maxValue;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  SetValue(value_);
}

void Slider::SetValue(float value) {
  if (Store(value)) Notify();
}

void Slider::SetValueWithoutNotify(float value) { Store(value); }

void Slider::SetNormalizedValue(float normalized) { SetValue(Lerp(Low(), High(), normalized)); }

bool Slider::Store(float value) {
  const float capped = Capped(value);
  // Compared after capping, so asking for 12 on a 0 to 10 slider already at 10 changes nothing.
  if (capped == value_) return false;
  value_ = capped;
  ShowValue();
  return true;
}

// The two ends may be given in either order; the rest of the code works from Low and High.
float Slider::Low() const { return std::min(minValue_, maxValue_); }

float Slider::High() const { return std::max(minValue_, maxValue_); }

float Slider::Capped(float value) const {
  const float low = Low();
  const float high = High();
  // NaN is unequal even to itself, so once stored it would make every later comparison in Store
  // see a change.
  if (std::isnan(value)) return low;
  const float capped = Clamp(value, low, high);
  // For 0.5 to 3.7 the whole ends are 1 and 3, so 3.6 rounds to 4 and comes back to 3. For 0.2 to
  // 0.8 they are 1 and 0, so there is nothing to round to.
  const float lowestWhole = std::ceil(low);
  const float highestWhole = std::floor(high);
  // A range with no whole number in it keeps values unrounded rather than
  // leave the range.
  if (!wholeNumbers_ || lowestWhole > highestWhole) return capped;
  // Rounding a capped value can step past a fractional end of the range.
  return Clamp(std::round(capped), lowestWhole, highestWhole);
}

void Slider::Notify() {
  const OperationArgument argument = value_;
  // A value set from inside a subscriber is stored and shown, but Announce does not announce it
  // again.
  Announce(valueChanged_, onValueChanged, &argument, value_);
}

void Slider::ShowValue() {
  const int axis = Axis();
  // At 3 in a range of 0 to 10, a forward slider fills from 0 to 0.3 and a reversed one from 0.7
  // to 1. Anchors on the other axis are kept.
  const float at = Reversed() ? 1 - NormalizedValue() : NormalizedValue();
  if (ElementRect* fill = fillRect.Get()) {
    Vector2 min = fill->AnchorMin();
    Vector2 max = fill->AnchorMax();
    Along(min, axis) = Reversed() ? at : 0;
    Along(max, axis) = Reversed() ? 1 : at;
    fill->SetAnchors(min, max);
  }
  if (ElementRect* handle = handleRect.Get()) {
    Vector2 min = handle->AnchorMin();
    Vector2 max = handle->AnchorMax();
    Along(min, axis) = at;
    Along(max, axis) = at;
    handle->SetAnchors(min, max);
  }
}

void Slider::TakePointer(const PointerEvent& event) {
  if (!IsInteractable()) return;
  const auto* rect = Object().GetComponent<ElementRect>();
  if (rect == nullptr) return;
  const std::optional<Vector2> local = rect->ScreenToLocal(event.position);
  if (!local) return;
  const PixelRect area = rect->LocalRect();
  const int axis = Axis();
  // The fraction may fall outside 0 to 1 when a drag leaves the rect; Capped brings the resulting
  // value back into range.
  const float t = (Along(*local, axis) - Along(area.min, axis)) / Along(area.Size(), axis);
  // An empty rect or an unreadable pointer leaves the value alone.
  if (!std::isfinite(t)) return;
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

int Slider::Axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

}  // namespace engine
