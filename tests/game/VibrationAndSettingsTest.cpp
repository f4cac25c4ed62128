/*
 * Loads a small stage with an audio manager, a vibration gate and a settings popup, then drives it
 * frame by frame and checks what reaches the vibration device and the preferences. The gate tests
 * call Vibrate directly and count the requests that got through. The popup tests go through the
 * real wiring: GameManager opens the popup, sliders and buttons change values, and the results are
 * read back from AudioManager and the stored preferences. Preferences a test needs must be set
 * before Start, because the stage picks them up as it comes up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/NullVibrationDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "presentation/AudioManager.h"
#include "presentation/SettingsManager.h"
#include "presentation/VibrationManager.h"

namespace game::testing {
namespace {

// The popup as a stage author lays it out: sliders, the two vibration
// buttons bound to SetVibration, a close button; opened by the game.
const std::string kSettings = GameStage(R"([
  {"name": "Audio", "components": [{"type": "AudioManager"}]},
  {"name": "Vibration", "components": [{"type": "VibrationManager"}]},
  {"name": "Game", "components": [{"type": "GameManager", "SettingPopup": "#popup"}]},
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Popup", "id": "popup", "active": false, "components": [{"type": "ElementRect"},
      {"type": "SettingsManager", "bgmSlider": "#music", "sfxSlider": "#effects", "vibOnButton": "#on",
       "vibOffButton": "#off"}], "children": [
      {"name": "Music", "id": "music", "components": [{"type": "ElementRect"}, {"type": "Slider"}]},
      {"name": "Effects", "id": "effects", "components": [{"type": "ElementRect"}, {"type": "Slider"}]},
      {"name": "On", "id": "on", "components": [{"type": "ElementRect"}, {"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "#popup", "operation": "SetVibration", "argument": false}]}]},
      {"name": "Off", "id": "off", "components": [{"type": "ElementRect"}, {"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "#popup", "operation": "SetVibration", "argument": true}]}]},
      {"name": "Close", "components": [{"type": "ElementRect"}, {"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "#popup", "operation": "ClosePopup"}]}]}]}]}
])");

// Start comes first in each test body apart from preparing preferences, since the Instance()
// pointers and the paths used below exist only once the stage is loaded.
class VibrationAndSettingsTest : public GameStageTest {
 protected:
  void Start() {
    Load(kSettings);
    RunFrames(1);
  }
  // Counts the requests that passed the gate and arrived at the device. The cast to a reference
  // throws std::bad_cast if the engine runs with another kind of device, so a wrong setup fails
  // loudly instead of counting nothing.
  std::size_t Vibrations() {
    return dynamic_cast<engine::NullVibrationDevice&>(engine_.GetVibration()).Requests().size();
  }
  void OpenPopup() {
    GameManager::Instance()->OpenSettingPopup();
    RunFrames(1);
  }
  // Fires the button's onClick list directly, without a pointer event, then runs a frame before
  // the caller looks at the result.
  void Click(std::string_view path) {
    Get<engine::Button>(path).Click();
    RunFrames(1);
  }
  bool Shown(std::string_view path) { return Find(path).ActiveSelf(); }
};

TEST_F(VibrationAndSettingsTest, VibrationsCloserThanTheCooldownAreDropped) {
  Start();
  VibrationManager& vibration = *VibrationManager::Instance();
  vibration.Vibrate(5);  // the first one after the start always goes
  EXPECT_EQ(Vibrations(), 1u);
  RunSeconds(0.2);
  vibration.Vibrate(5);
  EXPECT_EQ(Vibrations(), 1u);
  // The dropped call at 0.2 s must not restart the clock. The next one comes 0.3 s after the first
  // but only 0.1 s after the dropped one, and it still has to go.
  RunSeconds(0.1);
  vibration.Vibrate(5);
  EXPECT_EQ(Vibrations(), 2u);
  RunSeconds(0.3);
  vibration.Vibrate(5);
  EXPECT_EQ(Vibrations(), 3u);
}

// However long the stage has run, a whole cooldown later is late enough.
TEST_F(VibrationAndSettingsTest, AVibrationOneCooldownAfterTheLastGoesAtAnyTimeOfTheStage) {
  Start();
  VibrationManager& vibration = *VibrationManager::Instance();
  // Each round ends 0.2 s after its last accepted vibration, so even the short lead-in of five
  // frames brings the next round past the cooldown. The long lead-ins make the stage clock large,
  // where rounding in a time difference could make exactly 0.3 s look too short.
  for (const double leadIn : {0.0, 5.0 * kFrameTime, 0.5, 97.0, 1234.0}) {
    SCOPED_TRACE(leadIn);
    RunSeconds(leadIn);
    const std::size_t before = Vibrations();
    vibration.Vibrate(5);
    RunSeconds(0.3);
    vibration.Vibrate(5);
    EXPECT_EQ(Vibrations() - before, 2u);
    RunSeconds(0.2);
    vibration.Vibrate(5);
    EXPECT_EQ(Vibrations() - before, 2u);
  }
}

// The gate belongs to its stage: a reloaded stage's copy takes over, with a
// fresh cooldown clock.
TEST_F(VibrationAndSettingsTest, AReloadedStageBringsItsOwnGate) {
  Start();
  VibrationManager::Instance()->Vibrate(5);
  ASSERT_TRUE(engine_.GetStages().Reload());
  RunFrames(1);
  // The instance has to be fetched again, because the one used before the reload belonged to the
  // old stage.
  VibrationManager* second = VibrationManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->lastVibrateTime, -999);
  second->Vibrate(5);
  // The device lives in the engine and keeps its count across the reload: one request from the old
  // stage and one from the new. Only a frame was run in between, far less than the cooldown, so an
  // inherited clock would have dropped the second.
  EXPECT_EQ(Vibrations(), 2u);
}

TEST_F(VibrationAndSettingsTest, ThePopupShowsAndStoresWhatTheAudioManagerHolds) {
  // Only the music volume is stored. The effects volume and the switch are left unset, so the
  // popup has to show their defaults, 1.0 and on.
  engine_.GetPreferences().SetFloat("BGM_Volume", 0.4f);
  Start();
  OpenPopup();
  EXPECT_FLOAT_EQ(Get<engine::Slider>("Canvas/Popup/Music").Value(), 0.4f);
  EXPECT_FLOAT_EQ(Get<engine::Slider>("Canvas/Popup/Effects").Value(), 1.0f);
  EXPECT_TRUE(Shown("Canvas/Popup/On"));
  EXPECT_FALSE(Shown("Canvas/Popup/Off"));

  Get<engine::Slider>("Canvas/Popup/Effects").SetValue(0.25f);
  // The On button is visible while vibration is on, and its click passes false. So clicking On
  // switches vibration off, stores 0 and brings up the Off button in its place.
  Click("Canvas/Popup/On");
  EXPECT_FLOAT_EQ(AudioManager::Instance()->sfxVolume, 0.25f);
  // The fallback of 1 differs from the expected value here and in the next check, so a key that
  // was not stored fails the test.
  EXPECT_FLOAT_EQ(engine_.GetPreferences().GetFloat("SFX_Volume", 1), 0.25f);
  EXPECT_EQ(engine_.GetPreferences().GetInt("VIB_Volume", 1), 0);
  EXPECT_FALSE(Shown("Canvas/Popup/On"));
  EXPECT_TRUE(Shown("Canvas/Popup/Off"));

  Click("Canvas/Popup/Close");
  EXPECT_FALSE(Shown("Canvas/Popup"));
  AudioManager::Instance()->SetBGMVolume(0.9f);  // changed while closed
  OpenPopup();
  EXPECT_FLOAT_EQ(Get<engine::Slider>("Canvas/Popup/Music").Value(), 0.9f);
  EXPECT_FLOAT_EQ(Get<engine::Slider>("Canvas/Popup/Effects").Value(), 0.25f);
}

// The stored 2 is kept as it is, not turned into 0 or 1, and the popup treats it as off.
TEST_F(VibrationAndSettingsTest, AStoredSwitchOtherThanOneShowsTheOffButton) {
  engine_.GetPreferences().SetInt("VIB_Volume", 2);
  Start();
  OpenPopup();
  EXPECT_EQ(AudioManager::Instance()->vibrate, 2);
  EXPECT_FALSE(Shown("Canvas/Popup/On"));
  EXPECT_TRUE(Shown("Canvas/Popup/Off"));
}

TEST_F(VibrationAndSettingsTest, ShowingTheStoredValuesStoresNothing) {
  engine_.GetPreferences().SetFloat("SFX_Volume", 0.5f);
  Start();
  int changes = 0;
  // Connected before the first opening, so the moment the slider takes on 0.5 is counted too. A
  // change event there would look like the player moving the slider and would store the value
  // again.
  const auto counting = Get<engine::Slider>("Canvas/Popup/Effects").ValueChanged().Connect([&](float) { ++changes; });
  OpenPopup();
  OpenPopup();
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace game::testing
