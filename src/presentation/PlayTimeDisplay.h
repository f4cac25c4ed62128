#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

namespace game {

// A running play-time label, "Time: 3:07", on the label's own object. It
// counts only while it runs, so it pauses while hidden.
class PlayTimeDisplay : public engine::ComponentOf<PlayTimeDisplay> {
 public:
  static void Describe(engine::ComponentTypeBuilder<PlayTimeDisplay>& type);

  float ElapsedTime() const { return elapsedTime_; }

 protected:
  void OnSetUp() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::TextLabel> playTimeText_;
  float elapsedTime_ = 0;
  // What the label shows, so the text is made only when a second goes by.
  int shownMinutes_ = -1;
  int shownSeconds_ = -1;
};

}  // namespace game
