/*
 * Checks what the audio system sends to its backend. The fixture tests act on the engine, run
 * frames where time matters, then read the recorded events back. The last test builds its own
 * Engine, because a chosen backend has to be in the options before construction.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

class AudioSystemTest : public AudioTest {};

TEST_F(AudioSystemTest, MasterVolumeIsClampedAndSentOncePerChange) {
  AudioSystem& audio = engine.GetAudio();
  audio.SetMasterVolume(2.0f);
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f);
  // The volume is 1 from the start, so 2 clamps to the value already held and nothing is sent.
  EXPECT_TRUE(Heard().Events().empty());

  audio.SetMasterVolume(0.4f);
  audio.SetMasterVolume(0.4f);
  audio.SetMasterVolume(-1.0f);

  EXPECT_THAT(HeardValues(AudioEventKind::MasterVolume, &AudioEvent::volume),
              ElementsAre(FloatEq(0.4f), FloatEq(0.0f)));
}

TEST_F(AudioSystemTest, VoicesEndingInOneFrameStopInTheOrderTheirSourcesWoke) {
  SoundSource& late = AddSource("Late");
  SoundSource& early = AddSource("Early");
  // Both sources woke when added; switching this one off and on makes it wake last, so its voice,
  // started first, is the second to end.
  late.Object().SetActive(false);
  late.Object().SetActive(true);
  const auto blip = Clip("blip", 0.1f);
  late.PlayOneShot(blip);
  early.PlayOneShot(blip);

  RunFrames(4);

  std::vector<VoiceId> stopped;
  for (const AudioEvent& event : HeardOf(AudioEventKind::End)) stopped.push_back(event.voice);
  const std::vector<AudioEvent> starts = HeardOf(AudioEventKind::Start);
  EXPECT_THAT(stopped, ElementsAre(starts[1].voice, starts[0].voice));
}

TEST(AudioBackendChoice, AGivenRecorderIsTheOneThatHearsWithGameTime) {
  EngineOptions options;
  options.audioBackend = std::make_unique<NullAudioBackend>();
  const AudioBackend* given = options.audioBackend.get();
  Engine engine(std::move(options));
  engine.GetLog().SetEchoToStandardError(false);
  ASSERT_EQ(engine.GetAudio().Recorder(), given);

  engine.RunFrame(0.5f);
  engine.GetAudio().SetMasterVolume(0.5f);

  EXPECT_DOUBLE_EQ(engine.GetAudio().Recorder()->Events().at(0).time, 0.5);
}

}  // namespace
}  // namespace engine::testing
