/*
 * Keeps the popup's controls in step with the settings held by the AudioManager. Stored values
 * flow into the controls at set-up and on each activation, and slider moves flow back through
 * handlers connected at set-up. Vibration changes come in through SetVibration, which stores the
 * choice and then swaps the buttons. Without an AudioManager nothing is stored and the controls
 * stay as they are.
 */
#include "presentation/SettingsManager.h"

#include "engine/scene/SceneObject.h"
#include "presentation/AudioManager.h"

namespace game {

void SettingsManager::Describe(engine::ComponentTypeBuilder<SettingsManager>& type) {
  type.Name("SettingsManager")
      .Field("bgmSlider", &SettingsManager::bgmSlider)
      .Field("sfxSlider", &SettingsManager::sfxSlider)
      .Field("vibOnButton", &SettingsManager::vibOnButton)
      .Field("vibOffButton", &SettingsManager::vibOffButton)
      .Operation("SetBGMVolume", &SettingsManager::SetBGMVolume)
      .Operation("SetSFXVolume", &SettingsManager::SetSFXVolume)
      .Operation("SetVibration", &SettingsManager::SetVibration)
      .Operation("ClosePopup", &SettingsManager::ClosePopup);
}

void SettingsManager::OnActivate() { RefreshControls(); }

void SettingsManager::OnSetUp() {
  RefreshControls();
  // The handler captures this, so its connection is held in a member of the same object.
  if (engine::Slider* slider = bgmSlider.Get()) {
    bgmChanged_ = slider->ValueChanged().Connect([this](float volume) { SetBGMVolume(volume); });
  }
  if (engine::Slider* slider = sfxSlider.Get()) {
    sfxChanged_ = slider->ValueChanged().Connect([this](float volume) { SetSFXVolume(volume); });
  }
}

// Shows what is stored; showing is not a change, so nothing is stored back.
void SettingsManager::RefreshControls() {
  const AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr) return;
  if (engine::Slider* slider = bgmSlider.Get()) slider->SetValueWithoutNotify(audio->bgmVolume);
  if (engine::Slider* slider = sfxSlider.Get()) slider->SetValueWithoutNotify(audio->sfxVolume);
  RefreshButtons();
}

void SettingsManager::RefreshButtons() {
  const AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr) return;
  // The stored setting is a number, and only 1 counts as on; the two buttons get opposite states.
  const bool on = audio->vibrate == 1;
  engine::SetActive(vibOnButton, on);
  engine::SetActive(vibOffButton, !on);
}

void SettingsManager::SetBGMVolume(float volume) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetBGMVolume(volume);
}

void SettingsManager::SetSFXVolume(float volume) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetSFXVolume(volume);
}

void SettingsManager::SetVibration(bool isOn) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetVIBVolume(isOn ? 1 : 0);
  // Reads the setting back instead of using isOn, so the buttons follow what the AudioManager
  // holds.
  RefreshButtons();
}

void SettingsManager::ClosePopup() { Object().SetActive(false); }

}  // namespace game
