#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

// The settings popup: two volume sliders and a pair of vibration buttons,
// read from and written through the AudioManager, which stores them.
class SettingsManager : public engine::ComponentOf<SettingsManager> {
 public:
  static void Describe(engine::ComponentTypeBuilder<SettingsManager>& type);

  engine::Ref<engine::Slider> bgmSlider;
  engine::Ref<engine::Slider> sfxSlider;
  engine::Ref<engine::SceneObject> vibOnButton;
  engine::Ref<engine::SceneObject> vibOffButton;

  void SetBGMVolume(float volume);
  void SetSFXVolume(float volume);
  void SetVibration(bool isOn);
  void ClosePopup();

 protected:
  void OnSetUp() override;
  void OnActivate() override;

 private:
  void RefreshControls();
  void RefreshButtons();

  engine::Connection bgmChanged_;
  engine::Connection sfxChanged_;
};

}  // namespace game
