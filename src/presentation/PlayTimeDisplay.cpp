/*
 * Adds up frame time and writes it as minutes and seconds to the text label on the same object,
 * touching the label only when the shown figures change.
 */
#include "presentation/PlayTimeDisplay.h"

#include <cmath>

#include "engine/core/GameTime.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FormatText.h"

namespace game {

void PlayTimeDisplay::Describe(engine::ComponentTypeBuilder<PlayTimeDisplay>& type) {
  type.Name("PlayTimeDisplay")
      .State("playTimeText", &PlayTimeDisplay::playTimeText_)
      .State("elapsedTime", &PlayTimeDisplay::elapsedTime_);
}

void PlayTimeDisplay::OnSetUp() { playTimeText_ = Object().GetComponent<engine::TextLabel>(); }

void PlayTimeDisplay::OnFrame() {
  // Time is added before the label check, so the count goes on for an object without a label.
  elapsedTime_ += GetTime().DeltaTime();
  engine::TextLabel* label = playTimeText_.Get();
  if (label == nullptr) return;
  // Past about 4000 years the minutes hold at their largest.
  const int minutes = engine::FloorToInt(elapsedTime_ / 60.0f);
  // 187.4 seconds give 3 minutes and a remainder of 7.4, floored to 7.
  const int seconds = engine::FloorToInt(std::fmod(elapsedTime_, 60.0f));
  if (minutes == shownMinutes_ && seconds == shownSeconds_) return;
  shownMinutes_ = minutes;
  shownSeconds_ = seconds;
  label->SetText(engine::FormatText("Time: {0}:{1:00}", minutes, seconds));
}

}  // namespace game
