/*
 * Plays music and effects through an AudioManager in a loaded stage and judges the result from the
 * recorded audio events, not from real sound. Start() loads the stage and runs one frame; a test
 * then calls the manager and reads its counters, or reads the event log through Events() and
 * StartsOf(). A stored preference has to be set before Start() so that the manager finds it when
 * it comes up. Time moves on with RunFrames and RunSeconds, so the clip lengths in the stage data
 * decide when an effect is over.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "game/GameStage.h"
#include "presentation/AudioManager.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// Effects of 0.5 s ("short", "other") and one of 6 s (the buff's loop).
const std::string kSounds = R"("assets": {"sounds": {
    "music": {"synth": {"duration": 2}},
    "short": {"synth": {"duration": 0.5}},
    "other": {"synth": {"duration": 0.5, "frequency": 660}},
    "long": {"synth": {"duration": 6}}}}, )";

// Effect indices follow the order of sfxClips: 0 is "short", 1 is "other", 2 is "long", and 3 is
// the first one past the end. The string is built from kSounds while the globals are initialised,
// so it has to stay below it.
const std::string kAudio = GameStage(R"([
  {"name": "Audio", "components": [
    {"type": "AudioManager", "bgmSource": "#bgm", "sfxSource": "#sfx", "manualSfxSource": "#manual",
     "bgmClips": ["music"], "sfxClips": ["short", "other", "long"]}], "children": [
    {"name": "Music", "id": "bgm", "components": [{"type": "SoundSource"}]},
    {"name": "Effects", "id": "sfx", "components": [{"type": "SoundSource"}]},
    {"name": "Manual", "id": "manual", "components": [{"type": "SoundSource"}]}]}
])",
                                     kSounds);

class AudioManagerTest : public GameStageTest {
 protected:
  AudioManager& Audio() { return *AudioManager::Instance(); }
  const std::vector<engine::AudioEvent>& Events() { return engine_.GetAudio().Recorder()->Events(); }
  // A refused sound leaves no Start event, so the size of the result is the number of plays that
  // were accepted for the clip.
  std::vector<engine::AudioEvent> StartsOf(const std::string& clip) {
    std::vector<engine::AudioEvent> starts;
    for (const engine::AudioEvent& event : Events()) {
      if (event.kind == engine::AudioEventKind::Start && event.clip == clip) starts.push_back(event);
    }
    return starts;
  }
  void Start() {
    Load(kAudio);
    RunFrames(1);
  }
};

TEST_F(AudioManagerTest, AFreshInstallationPlaysTheMusicAtFullVolumeWithVibrationOn) {
  Start();
  EXPECT_EQ(Audio().bgmVolume, 1);
  EXPECT_EQ(Audio().sfxVolume, 1);
  EXPECT_EQ(Audio().vibrate, 1);
  const auto music = StartsOf("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_TRUE(music[0].loop);
  EXPECT_FLOAT_EQ(music[0].volume, 1);
}

TEST_F(AudioManagerTest, OneEffectSoundsAtMostFiveTimesWithinItsLength) {
  Start();
  // Six calls in the same frame give five starts; the sixth is dropped, not queued, so the later
  // call at 0.5 s makes the total 6 and not 7.
  for (int i = 0; i < 6; ++i) Audio().PlaySFX(0);
  EXPECT_EQ(StartsOf("short").size(), 5u);
  EXPECT_EQ(Audio().SfxCount(0), 5);
  RunSeconds(0.5);
  EXPECT_EQ(Audio().SfxCount(0), 0);
  Audio().PlaySFX(0);
  EXPECT_EQ(StartsOf("short").size(), 6u);
}

TEST_F(AudioManagerTest, ANinthEffectOfAnyKindWaitsForTheEarliestToEnd) {
  Start();
  for (int i = 0; i < 5; ++i) Audio().PlaySFX(0);
  RunSeconds(0.2);
  for (int i = 0; i < 3; ++i) Audio().PlaySFX(1);
  EXPECT_EQ(Audio().TotalSfxCount(), 8);
  // "other" has 3 of its own 5 places taken here, so it is the total of 5 + 3 = 8 that turns both
  // calls away. At 0.2 + 0.35 = 0.55 s the 0.5 s clips are over, while the three later ones run
  // until 0.7 s.
  Audio().PlaySFX(1);
  Audio().PlaySFX(2);
  EXPECT_EQ(StartsOf("other").size(), 3u);
  EXPECT_TRUE(StartsOf("long").empty());
  RunSeconds(0.35);  // the first five have run their length
  Audio().PlaySFX(1);
  EXPECT_EQ(StartsOf("other").size(), 4u);
}

TEST_F(AudioManagerTest, UnknownIndicesAreIgnored) {
  Start();
  // Counted after Start(), because the music has already logged its own start by then.
  const std::size_t before = Events().size();
  for (const int index : {-1, 3, 100}) {
    Audio().PlaySFX(index);
    Audio().PlaySFX(index, true);
    Audio().PlaySFXManually(index, true);
    Audio().PlayBGM(index);
  }
  EXPECT_EQ(Events().size(), before);
  EXPECT_EQ(Audio().TotalSfxCount(), 0);
}

TEST_F(AudioManagerTest, StoredHalfEffectsVolumeIsAQuarterForEffectsAndHalfForTheLoop) {
  engine_.GetPreferences().SetFloat("SFX_Volume", 0.5f);
  Start();
  Audio().PlaySFX(0);
  // The manual path uses the stored 0.5 as it is, while PlaySFX squares it: 0.5 * 0.5 = 0.25. The
  // manual clip also begins 5 s in, which leaves 1 s of this 6 s clip before it loops.
  Audio().PlaySFXManually(2, true);
  ASSERT_EQ(StartsOf("short").size(), 1u);
  EXPECT_FLOAT_EQ(StartsOf("short")[0].volume, 0.25f);
  ASSERT_EQ(StartsOf("long").size(), 1u);
  EXPECT_FLOAT_EQ(StartsOf("long")[0].volume, 0.5f);
  EXPECT_TRUE(StartsOf("long")[0].loop);
  EXPECT_FLOAT_EQ(StartsOf("long")[0].position, 5);
}

TEST_F(AudioManagerTest, AManualClipShorterThanItsLeadInPlaysFromItsStart) {
  Start();
  Audio().PlaySFXManually(0, false);
  ASSERT_EQ(StartsOf("short").size(), 1u);
  EXPECT_FLOAT_EQ(StartsOf("short")[0].position, 0);
  EXPECT_EQ(Audio().TotalSfxCount(), 0);  // not counted against the caps
  Audio().StopManualSFX();
  EXPECT_EQ(Events().back().kind, engine::AudioEventKind::Stop);
}

TEST_F(AudioManagerTest, AnEffectThatStopsTheMusicResumesItAfterTheClip) {
  Start();
  Audio().PlaySFX(1, true);
  ASSERT_EQ(StartsOf("other").size(), 1u);
  std::vector<engine::AudioEventKind> musicChanges;
  const auto record = [&] {
    // The log keeps growing, so the list is rebuilt from the beginning on each call. Matching by
    // voice keeps the effect's own events out of it.
    musicChanges.clear();
    for (const engine::AudioEvent& event : Events()) {
      if (event.voice == StartsOf("music")[0].voice) musicChanges.push_back(event.kind);
    }
  };
  record();
  EXPECT_THAT(musicChanges, ElementsAre(engine::AudioEventKind::Start, engine::AudioEventKind::Pause));
  RunSeconds(0.55);
  record();
  EXPECT_THAT(musicChanges, ElementsAre(engine::AudioEventKind::Start, engine::AudioEventKind::Pause,
                                        engine::AudioEventKind::Resume));
  EXPECT_EQ(Audio().TotalSfxCount(), 0);
}

TEST_F(AudioManagerTest, AReloadKeepsTheMusicPlayingAndTheSettings) {
  Start();
  Audio().SetSFXVolume(0.3f);
  Audio().SetVIBVolume(0);
  AudioManager* first = &Audio();
  // The manager outlives the load: its address stays the same and the music is not started a
  // second time.
  ASSERT_TRUE(engine_.GetStages().Load("stage"));
  RunFrames(2);
  EXPECT_EQ(&Audio(), first);
  EXPECT_EQ(StartsOf("music").size(), 1u);
  EXPECT_FLOAT_EQ(Audio().sfxVolume, 0.3f);
  EXPECT_EQ(Audio().vibrate, 0);
  // The fallback passed here is 1, so reading 0.3 and 0 proves that the setters stored their
  // values.
  EXPECT_FLOAT_EQ(engine_.GetPreferences().GetFloat("SFX_Volume", 1), 0.3f);
  EXPECT_EQ(engine_.GetPreferences().GetInt("VIB_Volume", 1), 0);
}

}  // namespace
}  // namespace game::testing
