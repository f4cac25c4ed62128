/*
 * Drives SoundSource components in a running engine and checks two views of each action: the
 * source's own state and the events its backend recorded. Play, Pause, Stop and the setters leave
 * their events at once, while positions move and clips end as frames run, at 1/30 s a frame. A
 * source has one main clip, which IsPlaying and Time describe, and can have several one-shots with
 * voices of their own that share its volume, pause and stop. Events pile up until Heard().Clear(),
 * so counts cover everything since then.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioFixture.h"
#include "engine/scene/Operations.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr float kTolerance = 1e-4f;

class SoundSourceTest : public AudioTest {};

TEST_F(SoundSourceTest, PlayTellsTheBackendWhatStartsWhenAndHowLoud) {
  SoundSource& source = AddSource();
  source.clip = Clip("music", 3.0f);
  source.loop = true;
  source.SetVolume(0.5f);
  source.SetPitch(1.25f);
  // Moves the clock off zero, so the start time below can be told from a field left unset.
  RunFrames(3);

  source.Play();
  ASSERT_THAT(Heard().Events(), SizeIs(1));
  const AudioEvent& start = Heard().Events()[0];
  EXPECT_EQ(start.kind, AudioEventKind::Start);
  EXPECT_DOUBLE_EQ(start.time, Now());
  EXPECT_GT(start.time, 0.0);
  EXPECT_EQ(start.clip, "music");
  EXPECT_FLOAT_EQ(start.volume, 0.5f);
  EXPECT_FLOAT_EQ(start.pitch, 1.25f);
  EXPECT_TRUE(start.loop);
  EXPECT_FLOAT_EQ(start.position, 0.0f);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SoundSourceTest, NonLoopingClipEndsAtItsLengthAndRewinds) {
  // 0.55 s is 16.5 frames, so the clip still plays after 9 and must end on frame 17, within the 18
  // run here.
  SoundSource& source = StartSource("hit", 0.55f);
  const double startedAt = Now();

  RunFrames(9);
  EXPECT_NEAR(source.Time(), 9 * kFrameTime, kTolerance);
  RunFrames(9);

  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
  EXPECT_THAT(HeardOf(AudioEventKind::Stop), IsEmpty());  // it ended, nobody stopped it
  const std::vector<AudioEvent> ends = HeardOf(AudioEventKind::End);
  ASSERT_THAT(ends, SizeIs(1));
  // The first frame that reaches the end: 17 frames of 1/30 s.
  EXPECT_NEAR(ends[0].time - startedAt, 17 * kFrameTime, kTolerance);
}

TEST_F(SoundSourceTest, LoopingClipWrapsAndKeepsPlaying) {
  SoundSource& source = StartSource("wind", 1.0f, true);

  // 75 frames are 2.5 s: two full passes of the one-second clip and half of a third.
  RunFrames(75);

  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.5f, kTolerance);
  EXPECT_THAT(HeardOf(AudioEventKind::Stop), IsEmpty());
}

TEST_F(SoundSourceTest, StartPositionIsWrappedForALoopAndEndsAPlainClipAtOnce) {
  struct Case {
    float startAt;
    bool loop;
    bool heard;
    float startsFrom;
  };
  // The clip lasts 2 s. Looping, 5 wraps to 1 and 4 wraps to 0. Not looping, a start at or past
  // the end, 2 included, makes no sound and rewinds to 0. A negative start is raised to 0.
  const Case cases[] = {
      {0.5f, false, true, 0.5f},  {5.0f, true, true, 1.0f},   {4.0f, true, true, 0.0f},
      {5.0f, false, false, 0.0f}, {2.0f, false, false, 0.0f}, {-3.0f, false, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.startAt << (c.loop ? " looping" : ""));
    // Sources of earlier cases share the recorder, so their events are cleared before this case
    // counts its own.
    Heard().Clear();
    SoundSource& source = AddSource();
    source.clip = Clip("two seconds", 2.0f);
    source.loop = c.loop;
    source.SetTime(c.startAt);

    source.Play();

    EXPECT_EQ(source.IsPlaying(), c.heard);
    EXPECT_FLOAT_EQ(source.Time(), c.startsFrom);
    const std::vector<AudioEvent> starts = HeardOf(AudioEventKind::Start);
    ASSERT_THAT(starts, SizeIs(c.heard ? 1 : 0));
    if (c.heard) {
      EXPECT_FLOAT_EQ(starts[0].position, c.startsFrom);
    }
  }
}

TEST_F(SoundSourceTest, NextPlayAfterAnEndStartsFromTheBeginning) {
  SoundSource& source = AddSource();
  source.clip = Clip("chime", 0.2f);
  // The start position serves one play: the clip ends within the 10 frames and rewinds to 0, and
  // the next Play does not go back to 0.1.
  source.SetTime(0.1f);
  source.Play();
  RunFrames(10);
  ASSERT_FALSE(source.IsPlaying());

  source.Play();

  EXPECT_FLOAT_EQ(HeardOf(AudioEventKind::Start).back().position, 0.0f);
}

TEST_F(SoundSourceTest, PauseHoldsThePositionAndUnPauseResumesFromIt) {
  SoundSource& source = StartSource("song", 10.0f);
  RunFrames(10);

  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  // A full second passes while paused; had it counted, the position would stand at 40 frames
  // rather than 10.
  RunFrames(30);
  EXPECT_NEAR(source.Time(), 10 * kFrameTime, kTolerance);

  source.UnPause();
  RunFrames(5);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 15 * kFrameTime, kTolerance);
  EXPECT_THAT(HeardOf(AudioEventKind::Pause), SizeIs(1));
  EXPECT_THAT(HeardOf(AudioEventKind::Resume), SizeIs(1));
}

TEST_F(SoundSourceTest, SettingTheTimeWhilePlayingSeeksByTheSameRules) {
  SoundSource& source = StartSource("song", 2.0f);
  RunFrames(3);

  source.SetTime(1.5f);
  EXPECT_FLOAT_EQ(source.Time(), 1.5f);
  ASSERT_THAT(HeardOf(AudioEventKind::Seek), SizeIs(1));
  EXPECT_FLOAT_EQ(HeardOf(AudioEventKind::Seek)[0].position, 1.5f);

  // Seeking past the end of a clip that does not loop stops the voice, just as starting there
  // would make no sound.
  source.SetTime(2.5f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_THAT(HeardOf(AudioEventKind::Stop), SizeIs(1));
}

TEST_F(SoundSourceTest, PlayWhilePlayingRestartsWithANewVoice) {
  SoundSource& source = StartSource("song", 5.0f);
  RunFrames(10);

  // The old voice is stopped before the new one starts, and the ids differ, so later events cannot
  // be taken for the old voice's.
  source.Play();

  const std::vector<AudioEvent>& events = Heard().Events();
  ASSERT_THAT(events, SizeIs(3));
  EXPECT_EQ(events[1].kind, AudioEventKind::Stop);
  EXPECT_EQ(events[1].voice, events[0].voice);
  EXPECT_EQ(events[2].kind, AudioEventKind::Start);
  EXPECT_NE(events[2].voice, events[0].voice);
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_F(SoundSourceTest, OneShotsOverlapEachOtherAndLeaveTheMainClipPlaying) {
  SoundSource& source = StartSource("loop", 1.0f, true);
  source.SetVolume(0.8f);
  const auto hit = Clip("hit", 0.3f);
  source.PlayOneShot(hit, 0.5f);
  RunFrames(3);
  source.PlayOneShot(hit);

  // starts[0] is the main loop. A one-shot's loudness is the source volume times its scale: 0.8 *
  // 0.5 = 0.4 for the first, and plain 0.8 for the second, which gives no scale.
  const std::vector<AudioEvent> starts = HeardOf(AudioEventKind::Start);
  ASSERT_THAT(starts, SizeIs(3));
  EXPECT_NE(starts[1].voice, starts[2].voice);
  EXPECT_FLOAT_EQ(starts[1].volume, 0.4f);
  EXPECT_FLOAT_EQ(starts[2].volume, 0.8f);
  EXPECT_FALSE(starts[1].loop);

  // Another second outlasts both 0.3 s hits. They end in the order they began, and the looping
  // clip adds no End of its own.
  RunFrames(30);
  EXPECT_TRUE(source.IsPlaying());
  const std::vector<AudioEvent> ends = HeardOf(AudioEventKind::End);
  ASSERT_THAT(ends, SizeIs(2));
  EXPECT_EQ(ends[0].voice, starts[1].voice);
  EXPECT_EQ(ends[1].voice, starts[2].voice);
}

TEST_F(SoundSourceTest, OneShotAloneDoesNotCountAsPlaying) {
  SoundSource& source = AddSource();
  source.PlayOneShot(Clip("hit", 0.3f));
  EXPECT_THAT(HeardOf(AudioEventKind::Start), SizeIs(1));
  // IsPlaying speaks for the main clip, so it cannot be used to wait for a one-shot.
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundSourceTest, PauseAndStopReachTheOneShotsToo) {
  SoundSource& source = StartSource("loop", 1.0f, true);
  source.PlayOneShot(Clip("hit", 0.3f));
  RunFrames(2);

  source.Pause();
  EXPECT_THAT(HeardOf(AudioEventKind::Pause), SizeIs(2));
  // Unpaused, the 0.3 s hit would be over by now. Both voices outlast the paused second, which is
  // why Stop below reports two.
  RunFrames(30);
  EXPECT_THAT(HeardOf(AudioEventKind::Stop), IsEmpty());

  source.Stop();
  EXPECT_THAT(HeardOf(AudioEventKind::Stop), SizeIs(2));
  EXPECT_FALSE(source.IsPaused());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_F(SoundSourceTest, VolumeAndScaleAreClampedAndPlayingVoicesFollow) {
  struct Case {
    float set;
    float kept;
  };
  const Case cases[] = {{-1.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {7.0f, 1.0f}};
  for (const Case& c : cases) {
    SoundSource& source = AddSource();
    source.SetVolume(c.set);
    EXPECT_FLOAT_EQ(source.Volume(), c.kept) << "set " << c.set;
  }

  SoundSource& source = AddSource();
  source.SetVolume(0.5f);
  // The scale is clamped like the volume: 3 counts as 1, giving 0.5 and not 1.5.
  source.PlayOneShot(Clip("hit", 1.0f), 3.0f);
  EXPECT_FLOAT_EQ(HeardOf(AudioEventKind::Start).back().volume, 0.5f);
  source.PlayOneShot(Clip("hit", 1.0f), 0.5f);
  Heard().Clear();

  // Each one-shot keeps its scale, so the change arrives as 0.8 * 1 and 0.8 * 0.5. Setting the
  // same volume again sends nothing, hence two events and not four.
  source.SetVolume(0.8f);
  source.SetVolume(0.8f);

  EXPECT_THAT(HeardValues(AudioEventKind::Volume, &AudioEvent::volume), ElementsAre(FloatEq(0.8f), FloatEq(0.4f)));
}

// A volume worked out from something gone wrong must not reach the device.
TEST_F(SoundSourceTest, AVolumeThatIsNotANumberReadsAsSilence) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SoundSource& source = StartSource("hum", 10.0f);
  source.PlayOneShot(Clip("hit", 1.0f), nan);
  source.SetVolume(nan);
  engine.GetAudio().SetMasterVolume(nan);

  // NaN equals nothing, itself included, so these checks would fail if it had been stored.
  EXPECT_EQ(source.Volume(), 0.0f);
  EXPECT_EQ(engine.GetAudio().MasterVolume(), 0.0f);
  EXPECT_THAT(HeardValues(AudioEventKind::Start, &AudioEvent::volume), ElementsAre(FloatEq(1.0f), FloatEq(0.0f)));
  // Both voices are told of the new volume, even the one-shot that was silent already.
  EXPECT_THAT(HeardValues(AudioEventKind::Volume, &AudioEvent::volume), ElementsAre(FloatEq(0.0f), FloatEq(0.0f)));
  EXPECT_THAT(HeardValues(AudioEventKind::MasterVolume, &AudioEvent::volume), ElementsAre(FloatEq(0.0f)));
}

TEST_F(SoundSourceTest, PitchSetsHowFastThePositionMoves) {
  SoundSource& source = StartSource("hum", 10.0f);
  source.SetPitch(2.0f);
  // 15 frames are 0.5 s, which pitch 2 turns into 1 s of the clip.
  RunFrames(15);
  EXPECT_NEAR(source.Time(), 1.0f, kTolerance);

  // A negative pitch becomes 0 and does not play backwards: the position stands still for the next
  // 15 frames.
  source.SetPitch(-1.0f);
  EXPECT_FLOAT_EQ(source.Pitch(), 0.0f);
  RunFrames(15);
  EXPECT_NEAR(source.Time(), 1.0f, kTolerance);
  EXPECT_THAT(HeardValues(AudioEventKind::Pitch, &AudioEvent::pitch), ElementsAre(FloatEq(2.0f), FloatEq(0.0f)));
}

// A frame's sound is heard after the frame, so a voice started during one
// moves on from the next; one started between frames was heard all along.
TEST_F(SoundSourceTest, VoiceMovesOnFromTheFrameAfterTheOneItStartedIn) {
  SoundSource& betweenFrames = AddSource("Between");
  betweenFrames.clip = Clip("a", 5.0f);
  SoundSource& duringFrame = AddSource("During");
  duringFrame.clip = Clip("b", 5.0f);
  Recorder& player = duringFrame.Object().AddComponent<Recorder>(journal, "Player");
  player.onFrame = [&duringFrame](Recorder& self) {
    self.onFrame = nullptr;
    duringFrame.Play();
  };

  betweenFrames.Play();
  RunFrames(1);

  EXPECT_NEAR(betweenFrames.Time(), kFrameTime, kTolerance);
  EXPECT_FLOAT_EQ(duringFrame.Time(), 0.0f);
  RunFrames(1);
  EXPECT_NEAR(duringFrame.Time(), kFrameTime, kTolerance);
}

TEST_F(SoundSourceTest, DeactivationStopsEverySoundAndInactiveSourcesStayQuiet) {
  SoundSource& source = StartSource("loop", 1.0f, true);
  // Moved off zero so that the rewind on deactivation can be seen.
  source.SetTime(0.5f);
  source.PlayOneShot(Clip("hit", 0.3f));

  source.Object().SetActive(false);
  EXPECT_THAT(HeardOf(AudioEventKind::Stop), SizeIs(2));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);

  Heard().Clear();
  // An inactive source ignores both calls and records nothing, neither now nor in the frames that
  // follow.
  source.Play();
  source.PlayOneShot(Clip("hit", 0.3f));
  RunFrames(2);
  EXPECT_THAT(Heard().Events(), IsEmpty());
}

TEST_F(SoundSourceTest, DestroyedSourceStopsAtTheEndOfTheFrameAndPlaysNoMore) {
  SoundSource& source = StartSource("loop", 1.0f, true);
  GetScene().Destroy(source.Object());

  // Destroy leaves the object in place until the frame ends, so the source can still be called. It
  // refuses the one-shot, and the Start count stays at the loop's one.
  source.PlayOneShot(Clip("hit", 0.3f));
  EXPECT_THAT(HeardOf(AudioEventKind::Start), SizeIs(1));
  // The object goes at the end of this frame, so the source must not be used past here.
  RunFrames(1);
  EXPECT_THAT(HeardOf(AudioEventKind::Stop), SizeIs(1));
}

TEST_F(SoundSourceTest, PlayOnActivatePlaysEachTimeTheObjectWakes) {
  // Created dormant so that the clip and the flag are set before the object first wakes, the
  // moment at which playOnActivate acts.
  SceneObject& object = GetScene().CreateDormant("Music");
  SoundSource& source = object.AddComponent<SoundSource>();
  source.clip = Clip("theme", 60.0f);
  source.playOnActivate = true;
  GetScene().Awaken(object);
  EXPECT_TRUE(source.IsPlaying());

  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_THAT(HeardOf(AudioEventKind::Start), SizeIs(2));
}

// A source without a clip, a null one-shot and clips of zero length are passed over without an
// event.
TEST_F(SoundSourceTest, NothingToPlayIsIgnored) {
  SoundSource& source = AddSource();
  source.Play();
  source.clip = Clip("empty", 0.0f);
  source.Play();
  source.PlayOneShot(nullptr);
  source.PlayOneShot(Clip("empty", 0.0f));
  EXPECT_THAT(Heard().Events(), IsEmpty());
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundSourceTest, CopyOfAPlayingSourceKeepsItsSettingsButStartsSilent) {
  SoundSource& source = StartSource("loop", 1.0f, true);
  source.SetVolume(0.3f);
  Heard().Clear();

  // The copy takes the clip and the volume but not the voice.
  SceneObject& copy = GetScene().Instantiate(source.Object());
  const SoundSource& copied = *copy.GetComponent<SoundSource>();

  EXPECT_FALSE(copied.IsPlaying());
  EXPECT_EQ(copied.clip, source.clip);
  EXPECT_FLOAT_EQ(copied.Volume(), 0.3f);
  RunFrames(2);
  EXPECT_THAT(Heard().Events(), IsEmpty());
}

TEST_F(SoundSourceTest, ContentDrivesItByOperationName) {
  SoundSource& source = AddSource();
  source.clip = Clip("loop", 1.0f);
  EXPECT_EQ(source.Type().Name(), "SoundSource");

  // Content reaches the source through these strings, so renaming an operation breaks whatever
  // refers to it.
  CallOperation(source.Object(), "Play");
  EXPECT_TRUE(source.IsPlaying());
  CallOperation(source.Object(), "SetVolume", 0.25f);
  EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
  CallOperation(source.Object(), "Stop");
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine::testing
