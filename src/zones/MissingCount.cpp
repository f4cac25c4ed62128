/*
 * Turns a price and the amount paid into a counter text: 5 required and 3 paid give "x2".
 */
#include "zones/MissingCount.h"

#include <algorithm>

#include "engine/math/MathUtil.h"
#include "engine/ui/FormatText.h"

namespace game {

void ShowMissing(const engine::Ref<engine::TextLabel>& label, int required, int paid) {
  // Overpayment is clamped, so 5 required and 7 paid give 0; the saturating subtraction keeps
  // extreme values from overflowing.
  const int missing = std::max(engine::SaturatingSubtract(required, paid), 0);
  if (engine::TextLabel* text = label.Get()) text->SetText(engine::FormatText("x{0}", missing));
}

}  // namespace game
