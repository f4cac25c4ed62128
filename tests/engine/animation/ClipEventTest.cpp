/*
 * Checks which clip events fire, in which frame and in which order, and what happens when the code
 * an event calls changes the animator that is firing it. A table covers plain playback: passing
 * times, wraps, long frames and speeds. The later tests use Listener's onWord to play another
 * state, destroy the object or hide it in the middle of a step. Words go into a shared journal
 * that Frame empties before it runs, so a test that wants words spoken outside a frame must take
 * them itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/animation/AnimatorTestSupport.h"
#include "engine/core/LogCapture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using Words = std::vector<std::string>;

// One clip played through a list of frame lengths. The two lists run in parallel, so heardPerFrame
// needs an entry for each frame, an empty one where nothing is heard.
struct EventCase {
  const char* name;
  AnimatorState clip;
  float animatorSpeed;
  std::vector<float> frames;
  std::vector<Words> heardPerFrame;
};

void PrintTo(const EventCase& testCase, std::ostream* out) { *out << testCase.name; }

// Works on its own copy, so a row of the table can change a clip's speed in place.
AnimatorState WithSpeed(AnimatorState state, float speed) {
  state.speed = speed;
  return state;
}

// An event on a frame's last instant belongs to that frame: two frames of 0.25 reach 0.5 and "mid"
// is heard in the second. Events fire by time, and those with equal times in the order listed, as
// "b" and "b2" show. Where laps meet, the end comes before the next start, so 2 seconds of the
// half-second "Spin" give four pairs and a last "tick". Speeds 0.5 and 4 make 2, so 0.25 seconds
// cover half of "Fast".
const EventCase kEventCases[] = {
    {"StartMiddleAndEndOfAOneShot",
     Clip("Shot", 1.0f, false, {Say(1.0f, "end"), Say(0.0f, "start"), Say(0.5f, "mid")}),
     1.0f,
     {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
     {{"start"}, {"mid"}, {}, {"end"}, {}}},
    {"SeveralInOneFrameInTimeOrder",
     Clip("Combo", 1.0f, false, {Say(0.3f, "c"), Say(0.1f, "a"), Say(0.2f, "b"), Say(0.2f, "b2")}),
     1.0f,
     {0.05f, 0.5f},
     {{}, {"a", "b", "b2", "c"}}},
    {"BothEndsOfALoopAtEveryWrap",
     Clip("Loop", 1.0f, true, {Say(0.0f, "zero"), Say(1.0f, "one")}),
     1.0f,
     {0.5f, 0.5f, 0.5f, 0.5f},
     {{"zero"}, {"one", "zero"}, {}, {"one", "zero"}}},
    {"AcrossAWrap",
     Clip("Walk", 1.0f, true, {Say(0.25f, "left"), Say(0.75f, "right")}),
     1.0f,
     {0.6f, 0.7f},
     {{"left"}, {"right", "left"}}},
    {"LongFrameOverAOneShotFiresEachOnce",
     Clip("Shot", 1.0f, false, {Say(0.2f, "a"), Say(0.5f, "b"), Say(1.0f, "c")}),
     1.0f,
     {5.0f, 5.0f},
     {{"a", "b", "c"}, {}}},
    {"LongFrameWalksEveryLoop",
     Clip("Spin", 0.5f, true, {Say(0.0f, "tick"), Say(0.5f, "tock")}),
     1.0f,
     {2.0f},
     {{"tick", "tock", "tick", "tock", "tick", "tock", "tick", "tock", "tick"}}},
    {"StateAndAnimatorSpeedsMultiply",
     WithSpeed(Clip("Fast", 1.0f, false, {Say(0.5f, "half"), Say(1.0f, "end")}), 0.5f),
     4.0f,
     {0.25f, 0.25f},
     {{"half"}, {"end"}}},
    {"StoppedClipFiresItsStartOnce",
     Clip("Still", 1.0f, true, {Say(0.0f, "start"), Say(0.5f, "never")}),
     0.0f,
     {1.0f, 1.0f},
     {{"start"}, {}}},
};

class ClipEventTimes : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ClipEventTimes, FireWhenTheirTimeIsPassed) {
  const EventCase& testCase = GetParam();
  AnimatorControllerDefinition definition;
  definition.states = {testCase.clip};
  // The clip is the only state, so its own name has to be the default, whatever the row calls it.
  definition.defaultState = testCase.clip.name;
  MakeActor(definition).speed = testCase.animatorSpeed;
  for (std::size_t frame = 0; frame < testCase.frames.size(); ++frame) {
    // Adds the frame's index to a failure, since all frames share one expectation.
    SCOPED_TRACE(frame);
    EXPECT_EQ(Frame(testCase.frames[frame]), testCase.heardPerFrame[frame]);
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipEventTimes, ::testing::ValuesIn(kEventCases),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

// Says "setup:<state>" when set up, after playing the state it was given.
class Director : public ComponentOf<Director> {
 public:
  Director(std::vector<std::string>& journal, std::string state) : journal_(&journal), state_(std::move(state)) {}

 protected:
  // Reading the state straight after Play shows that the change does not wait for a step. The
  // animator must already be on the object.
  void OnSetUp() override {
    Animator& animator = *Object().GetComponent<Animator>();
    animator.Play(state_);
    journal_->push_back("setup:" + animator.CurrentStateName());
  }

 private:
  std::vector<std::string>* journal_;
  std::string state_;
};

// Two one-shots without transitions, so only Play moves between them. A test that needs an exit
// adds it.
AnimatorControllerDefinition TwoClips(std::vector<ClipEvent> first, std::vector<ClipEvent> second) {
  AnimatorControllerDefinition definition;
  definition.states = {Clip("A", 1.0f, false, std::move(first)), Clip("B", 1.0f, false, std::move(second))};
  definition.defaultState = "A";
  return definition;
}

using ClipEventTest = AnimatorTest;

// "a-start" is never heard: A is replaced during set-up, before its first step could fire it.
TEST_F(ClipEventTest, PlayFromSetUpIsInPlaceAtOnceAndItsStartFiresInTheSameFrame) {
  Animator& animator = MakeActor(TwoClips({Say(0.0f, "a-start")}, {Say(0.0f, "b-start")}));
  animator.Object().AddComponent<Director>(journal, "B");
  EXPECT_THAT(Frame(), ElementsAre("setup:B", "b-start"));
  EXPECT_TRUE(animator.IsInState("B"));
}

// The frame would play all of A, but "jump" at 0.5 plays B, so "late" at 0.75 is dropped and the
// remaining half second is not spent on B. The next frame fires "b-start" and then takes B's exit
// at 0.
TEST_F(ClipEventTest, PlayFromAnEventDropsTheRestOfTheOldStepAndStartsTheNewStateNextFrame) {
  AnimatorControllerDefinition definition = TwoClips({Say(0.5f, "jump"), Say(0.75f, "late")}, {Say(0.0f, "b-start")});
  // Were B's exit tried in the step that entered it, it would leave at once.
  definition.transitions = {OnEnd("B", "A", 0.0f)};
  Animator& animator = MakeActor(definition);
  listener->onWord = [&animator](const std::string& word) {
    if (word == "jump") animator.Play("B");
  };
  EXPECT_THAT(Frame(1.0f), ElementsAre("jump"));
  EXPECT_TRUE(animator.IsInState("B"));
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
  EXPECT_THAT(Frame(), ElementsAre("b-start"));
  EXPECT_TRUE(animator.IsInState("A"));
}

TEST_F(ClipEventTest, ACallbackThatDestroysTheObjectEndsItsStep) {
  Animator& animator = MakeActor(TwoClips({Say(0.5f, "boom"), Say(0.75f, "late")}, {}));
  // Taken before the frame because the animator reference can't be used once the object is gone;
  // the Ref turns false instead.
  const Ref<SceneObject> actor(animator.Object());
  listener->onWord = [this, &animator](const std::string&) { GetScene().Destroy(animator.Object()); };
  EXPECT_THAT(Frame(1.0f), ElementsAre("boom"));
  EXPECT_FALSE(actor);
}

// The clip stops at 0.5, although the frame had half a second left. Hidden frames add nothing and
// the lost time is not made up, so a quarter second after showing takes it to 0.75 and "late".
TEST_F(ClipEventTest, ACallbackThatHidesTheObjectPausesTheClipAtThatEvent) {
  Animator& animator = MakeActor(TwoClips({Say(0.5f, "hide"), Say(0.75f, "late")}, {}));
  listener->onWord = [&animator](const std::string& word) {
    if (word == "hide") animator.Object().SetActive(false);
  };
  EXPECT_THAT(Frame(1.0f), ElementsAre("hide"));
  EXPECT_TRUE(Frame(1.0f).empty());
  animator.Object().SetActive(true);
  EXPECT_THAT(Frame(), ElementsAre("late"));
  EXPECT_EQ(animator.NormalizedTime(), 0.75f);
}

// Events that share the hiding event's time have not been heard yet, also
// where a loop's end and its next lap's start meet.
TEST_F(ClipEventTest, EventsSharingTheTimeOfOneThatHidesTheObjectFireWhenItIsShownAgain) {
  struct Case {
    const char* name;
    AnimatorState clip;
    Words heardOnShowing;
  };
  const Case cases[] = {
      {"OneShot", Clip("A", 1.0f, false, {Say(0.5f, "hide"), Say(0.5f, "also"), Say(0.75f, "late")}), {"also"}},
      {"LoopsEndAndStart",
       Clip("A", 1.0f, true, {Say(0.0f, "start"), Say(1.0f, "hide"), Say(1.0f, "also")}),
       {"also", "start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimatorControllerDefinition definition;
    definition.states = {c.clip};
    definition.defaultState = "A";
    Animator& animator = MakeActor(definition);
    // Gets the first lap's "start" out of the way, so the one heard on showing belongs to the
    // second lap.
    Frame(0.25f);
    listener->onWord = [&animator](const std::string& word) {
      if (word == "hide") animator.Object().SetActive(false);
    };
    EXPECT_THAT(Frame(1.0f), ElementsAre("hide"));
    animator.Object().SetActive(true);
    // Kept short so that only events at the hiding time can be heard: the one-shot goes from 0.5
    // to 0.6, short of "late" at 0.75.
    EXPECT_EQ(Frame(0.1f), c.heardOnShowing);
    // The journal is shared, so an actor left alive would go on speaking into the next case.
    GetScene().Destroy(animator.Object());
  }
}

// The frame ends at 1.0, but a callback sees the clip standing at its event, 0.3 and then 0.6, as
// if time had stopped there.
TEST_F(ClipEventTest, CallbacksReadTheEventsOwnTime) {
  Animator& animator = MakeActor(TwoClips({Say(0.3f, "early"), Say(0.6f, "later")}, {}));
  std::vector<float> times;
  listener->onWord = [&](const std::string&) { times.push_back(animator.NormalizedTime()); };
  Frame(1.0f);
  EXPECT_THAT(times, ElementsAre(0.3f, 0.6f));
}

// 1000 seconds of a 0.001 second clip make about a million laps with one event each. The number of
// events fired is limited, but the clip's time still moves the full distance; the tolerance of one
// lap allows for float rounding.
TEST_F(ClipEventTest, AFrameSpanningCountlessLoopsEndsAndSaysEventsWereDropped) {
  AnimatorControllerDefinition definition;
  definition.states = {Clip("Buzz", 0.001f, true, {Say(0.5f, "z")})};
  definition.defaultState = "Buzz";
  const Animator& animator = MakeActor(definition);
  test::LogCapture log(engine.GetLog());
  const Words heard = Frame(1000.0f);
  EXPECT_FALSE(heard.empty());
  EXPECT_LT(heard.size(), 1000000u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "events were dropped"));
  EXPECT_NEAR(animator.NormalizedTime(), 1000000.0f, 1.0f);
}

// Six frames alternate between A and B, so the event comes up three times in each. Two warnings
// are left, one per state, and the check for "B" shows that the warning names the state.
TEST_F(ClipEventTest, AnEventNobodyTakesWarnsOncePerStateAndOperation) {
  const ClipEvent unheard{0.5f, "Nobody", {}};
  AnimatorControllerDefinition definition = TwoClips({unheard}, {unheard});
  definition.transitions = {OnEnd("A", "B"), OnEnd("B", "A")};
  MakeActor(definition);
  test::LogCapture log(engine.GetLog());
  for (int frame = 0; frame < 6; ++frame) Frame(1.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Nobody"), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"B\""));
}

// "Up" is a one-shot whose end releases something ("free"), then goes on
// to "Loop", a loop whose lap end says "lap"; "Other" a second one-shot.
AnimatorControllerDefinition ReleasingClip() {
  AnimatorControllerDefinition definition;
  definition.parameters = {Parameter("Cut", ParameterKind::Trigger)};
  definition.states = {Clip("Up", 1.0f, false, {Say(0.0f, "start"), Say(0.5f, "middle"), Say(1.0f, "free")}),
                       Clip("Other", 1.0f, false), Clip("Loop", 1.0f, true, {Say(1.0f, "lap")})};
  // "Cut" interrupts Up wherever it is, while the exit leaves it only at its end, so both ways of
  // leaving can be tried on one controller.
  definition.transitions = {FromAny("Other", {IsSet("Cut")}), OnEnd("Up", "Loop")};
  definition.defaultState = "Up";
  return definition;
}

// End events are owed by a one-shot from the moment it is the current state, even before its first
// step, and are paid when another state takes over. Other events are not: "middle" is not heard
// when the clip is left at 0.25. Restarting the same state pays nothing, since its end is still to
// come.
TEST_F(ClipEventTest, AOneShotLeftBeforeItsEndFiresItsEndEventsAsItGoesAndOnlyOnce) {
  struct Case {
    const char* what;
    float before;  // seconds played before it is left
    std::function<void(Animator&)> leave;
    Words heardAsItIsLeft;
    Words heardInTheNextSecond;
  };
  // Makes a step that plays the given state. Only the pointer is copied, so it must be given
  // string literals.
  const auto play = [](const char* state) { return [state](Animator& animator) { animator.Play(state); }; };
  // A frame whose words the case hears, not Frame(), which keeps them apart.
  const auto frame = [this](Animator&) { engine.RunFrame(kStep); };
  const Case cases[] = {
      {"played over mid-clip", 0.25f, play("Other"), {"free"}, {}},
      {"played over before its first step", 0.0f, play("Other"), {"free"}, {}},
      {"a looping state played over it", 0.75f, play("Loop"), {"free"}, {"lap"}},
      {"a trigger's transition over it", 0.5f,
       [this](Animator& animator) {
         // Unlike Play, a trigger does nothing until a frame runs, so this case runs one itself.
         animator.SetTrigger("Cut");
         engine.RunFrame(kStep);
       },
       {"free"}, {}},
      {"played at a later time of another state", 0.25f,
       [](Animator& animator) { animator.Play("Other", 0.5f); }, {"free"}, {}},
      {"restarted: its end comes later", 0.25f, play("Up"), {}, {"start", "middle", "free"}},
      {"left by its own exit at its end", 0.75f, frame, {"free"}, {"lap"}},
      {"left once it ended", 1.0f, play("Other"), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Animator& animator = MakeActor(ReleasingClip());
    // Turns seconds into quarter-second frames: 0.75 runs three and 0 none. At 1.0 the fourth
    // frame has already fired "free" and moved on to Loop, so leaving then owes nothing.
    for (float played = 0.0f; played < c.before; played += kStep) Frame();
    // Drops the words from playing up to this point, so the next take holds only what leaving the
    // state caused.
    TakeJournal();
    c.leave(animator);
    const Words heard = TakeJournal();
    EXPECT_EQ(heard, c.heardAsItIsLeft);
    Words later;
    // Four quarter frames make the next second. Frame returns each one's words apart, so they are
    // joined here.
    for (int i = 0; i < 4; ++i) {
      const Words words = Frame();
      later.insert(later.end(), words.begin(), words.end());
    }
    EXPECT_EQ(later, c.heardInTheNextSecond);
    GetScene().Destroy(animator.Object());
    // The words of this frame are thrown away, so nothing the old actor may still say reaches the
    // next case.
    Frame();
  }
}

// Play("B") cuts A short, A's end event plays A again, and that cuts B short in turn. If B then
// owed its end, "b-end" would play B over A and the two would call each other without end.
TEST_F(ClipEventTest, StatesCuttingEachOtherShortFromTheirEndEventsCannotLoop) {
  AnimatorControllerDefinition definition;
  definition.states = {Clip("A", 1.0f, false, {Say(1.0f, "a-end")}), Clip("B", 1.0f, false, {Say(1.0f, "b-end")})};
  definition.defaultState = "A";
  Animator& animator = MakeActor(definition);
  // Each end plays its own state again, over the one that cut it short.
  listener->onWord = [&animator](const std::string& word) { animator.Play(word == "a-end" ? "A" : "B"); };
  Frame();
  TakeJournal();
  animator.Play("B");
  // B, left from A's end event, owes nothing.
  EXPECT_THAT(TakeJournal(), ElementsAre("a-end"));
  // The Play made inside the end event has the last word over the one that caused it.
  EXPECT_TRUE(animator.IsInState("A"));
}

}  // namespace
}  // namespace engine::testing
