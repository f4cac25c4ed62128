#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

// A zone's counter of what it still asks for, "x3", never below "x0";
// nothing without a label.
void ShowMissing(const engine::Ref<engine::TextLabel>& label, int required, int paid);

}  // namespace game
