#include "zones/MissingCount.h"

#include <algorithm>

#include "engine/ui/FormatText.h"

namespace game {

void ShowMissing(const engine::Ref<engine::TextLabel>& label, int required, int paid) {
  if (engine::TextLabel* text = label.Get()) text->SetText(engine::FormatText("x{0}", std::max(required - paid, 0)));
}

}  // namespace game
