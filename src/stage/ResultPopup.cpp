#include "stage/ResultPopup.h"

#include <cstddef>

#include "engine/Engine.h"
#include "engine/core/GameTime.h"
#include "engine/scene/SceneObject.h"
#include "engine/stage/StageManager.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

constexpr double kStarIntervalSeconds = 0.3;  // before each star, the first too
constexpr double kButtonDelaySeconds = 0.5;   // after the last star
constexpr float kStarPopScale = 1.5f;
constexpr float kStarPopSeconds = 0.2f;
constexpr float kStarSettleSeconds = 0.15f;
constexpr float kLoadingSeconds = 2.0f;

}  // namespace

void ResultPopup::Describe(engine::ComponentTypeBuilder<ResultPopup>& type) {
  type.Name("ResultPopup")
      .Field("nextStageButton", &ResultPopup::nextStageButton)
      .Field("loadingUI", &ResultPopup::loadingUI)
      .Field("loadingBar", &ResultPopup::loadingBar)
      .Field("stars", &ResultPopup::stars)
      .Operation("OnNextStageClicked", &ResultPopup::OnNextStageClicked);
}

void ResultPopup::OnSetUp() {
  if (engine::Button* button = nextStageButton.Get()) {
    nextStageClicked_ = button->Clicked().Connect([this] { OnNextStageClicked(); });
  }
  engine::SetActive(loadingUI, false);
  ShowButton(false);
  for (const engine::Ref<engine::SceneObject>& star : stars) engine::SetActive(star, false);
  StartRoutine(StarSequence());
}

// A missing star still takes its turn, so the others keep their times.
engine::Routine ResultPopup::StarSequence() {
  for (std::size_t index = 0; index < stars.size(); ++index) {
    co_await engine::Seconds(kStarIntervalSeconds);
    if (engine::SceneObject* star = stars[index].Get()) PopStar(*star);
  }
  co_await engine::Seconds(kButtonDelaySeconds);
  ShowButton(true);
}

// The routine goes on without waiting for the pop.
void ResultPopup::PopStar(engine::SceneObject& star) {
  star.SetActive(true);
  star.GetTransform().SetLocalScale(engine::Vector3::Zero());
  engine::TweenManager& tweens = GetEngine().GetTweens();
  tweens.CreateSequence(&star)
      .Append(tweens.Scale(star, engine::Vector3::One() * kStarPopScale, kStarPopSeconds).SetEase(engine::Ease::OutBack))
      .Append(tweens.Scale(star, engine::Vector3::One(), kStarSettleSeconds).SetEase(engine::Ease::InOutSine));
}

void ResultPopup::ShowButton(bool shown) {
  if (engine::Button* button = nextStageButton.Get()) button->Object().SetActive(shown);
}

// No second click: the button stops taking them now and hides as the
// loading starts.
void ResultPopup::OnNextStageClicked() {
  if (engine::Button* button = nextStageButton.Get()) button->interactable = false;
  StartRoutine(LoadingSequence());
}

// The bar moves at least once, so a frame longer than the whole wait sets it
// once past full (the slider caps it) and loads on the next step.
engine::Routine ResultPopup::LoadingSequence() {
  ShowButton(false);
  engine::SetActive(loadingUI, true);
  float timer = 0;
  do {
    timer += GetTime().DeltaTime();
    if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(timer / kLoadingSeconds);
    co_await engine::NextFrame();
  } while (timer < kLoadingSeconds);
  // The game state starts afresh through its own stage-loaded reset.
  GetEngine().GetStages().Reload();
}

}  // namespace game
