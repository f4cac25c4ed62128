#pragma once

#include <vector>

#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace game {

// The popup the stage ends with: its stars pop in one after another, then
// the next-stage button shows; pressing it fills a loading bar over two
// seconds and starts the stage again from its beginning.
class ResultPopup : public engine::ComponentOf<ResultPopup> {
 public:
  static void Describe(engine::ComponentTypeBuilder<ResultPopup>& type);

  engine::Ref<engine::Button> nextStageButton;
  engine::Ref<engine::SceneObject> loadingUI;
  engine::Ref<engine::Slider> loadingBar;  // 0 to 1
  std::vector<engine::Ref<engine::SceneObject>> stars;  // shown in this order

  // Set-up binds it to the button's click.
  void OnNextStageClicked();

 protected:
  // Runs when the popup first shows, that is when the stage ends.
  void OnSetUp() override;

 private:
  engine::Routine StarSequence();
  engine::Routine LoadingSequence();
  void PopStar(engine::SceneObject& star);
  void ShowButton(bool shown);

  engine::Connection nextStageClicked_;
};

}  // namespace game
