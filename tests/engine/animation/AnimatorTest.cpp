/*
 * Drives an animator through its public calls and single frames. The fixture's Frame() advances
 * the engine and returns the words said by clip events in that step, so the tests can see both
 * where playback stands and which events fired. They cover starting, jumping, bad input, hiding,
 * copying, the order among several animators and calls made by operation name.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimatorTestSupport.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Operations.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A looping "Shut" that can be left only through the trigger, and an "Opening" that plays once.
// The words at 0 and 0.5 tell whether a state was entered at its start or partway. "Locks"
// defaults to 2, not 0, so a default that is ignored shows up.
AnimatorControllerDefinition Door() {
  AnimatorControllerDefinition definition;
  definition.parameters = {Parameter("Open", ParameterKind::Trigger), Parameter("Locks", ParameterKind::Int)};
  definition.parameters[1].defaultInt = 2;
  definition.states = {Clip("Shut", 1.0f, true, {Say(0.0f, "shut")}),
                       Clip("Opening", 1.0f, false, {Say(0.0f, "opening"), Say(0.5f, "creak")})};
  definition.transitions = {When("Shut", "Opening", {IsSet("Open")})};
  definition.defaultState = "Shut";
  return definition;
}

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  const Animator& animator = MakeActor(Door());
  EXPECT_EQ(animator.CurrentStateName(), "Shut");
  EXPECT_EQ(animator.GetInteger("Locks"), 2);
  EXPECT_FALSE(animator.IsTriggerSet("Open"));
}

TEST_F(AnimatorTest, UnknownNamesChangeNothing) {
  Animator& animator = MakeActor(Door());
  EXPECT_FALSE(animator.Play("Nowhere"));
  animator.SetBool("Nothing", true);
  animator.SetInteger("Nothing", 4);
  animator.SetFloat("Nothing", 1.5f);
  animator.SetTrigger("Nothing");
  // "Locks" exists but is an int, so a call meant for triggers must leave its value of 2 alone.
  animator.ResetTrigger("Locks");
  EXPECT_FALSE(animator.GetBool("Nothing"));
  EXPECT_EQ(animator.GetInteger("Nothing"), 0);
  EXPECT_EQ(animator.GetFloat("Locks"), 0.0f);  // an int, not a float
  EXPECT_EQ(animator.GetInteger("Locks"), 2);
  EXPECT_TRUE(animator.IsInState("Shut"));
  EXPECT_FALSE(animator.IsInState("Nowhere"));
}

TEST_F(AnimatorTest, PlayJumpsIntoAStateAtAGivenTime) {
  Animator& animator = MakeActor(Door());
  EXPECT_TRUE(animator.Play("Opening", 0.5f));
  EXPECT_EQ(animator.NormalizedTime(), 0.5f);
  // An event lying exactly on the entry time fires, while "opening" at 0 has been jumped over and
  // stays silent.
  EXPECT_THAT(Frame(), ElementsAre("creak"));
}

TEST_F(AnimatorTest, PlayAtATimeThatIsNoPlaceInTheClipStartsItFromTheBeginning) {
  // Negative, infinite and NaN times all fall back to 0, which the event at 0 confirms by firing
  // once.
  for (const float time : {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    Animator& animator = MakeActor(Door());
    EXPECT_TRUE(animator.Play("Shut", time));
    EXPECT_EQ(animator.NormalizedTime(), 0.0f) << time;
    EXPECT_THAT(Frame(), ElementsAre("shut")) << time;
    // Each round makes its own actor, so the old one is removed before the next.
    GetScene().Destroy(animator.Object());
  }
}

TEST_F(AnimatorTest, WithoutAControllerItHasNoStateAndDoesNothing) {
  SceneObject& thing = GetScene().CreateObject("Thing");
  Animator& animator = thing.AddComponent<Animator>();
  EXPECT_FALSE(animator.Play("Shut"));
  animator.SetTrigger("Open");
  RunFrames(2);
  EXPECT_EQ(animator.CurrentStateName(), "");
  EXPECT_EQ(animator.CurrentState(), nullptr);
}

TEST_F(AnimatorTest, AnInvalidControllerIsRefusedWithItsErrorsLogged) {
  Animator& animator = MakeActor(Door());
  AnimatorControllerDefinition broken = Door();
  broken.defaultState = "Ajar";
  // The capture must be in place before the refused call, as the error is logged during it.
  test::LogCapture log(engine.GetLog());
  EXPECT_FALSE(animator.SetController(AnimatorController::Make(broken)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Ajar\""));
  // The working controller set earlier is gone as well; a refusal leaves the animator empty and
  // not on its old state.
  EXPECT_EQ(animator.Controller(), nullptr);
  EXPECT_EQ(animator.CurrentStateName(), "");
}

TEST_F(AnimatorTest, HidingPausesAndShowingResumesWithStateAndParametersKept) {
  Animator& animator = MakeActor(Door());
  animator.SetTrigger("Open");
  // One frame both takes the trigger and moves 0.25 into "Opening", short of the event at 0.5.
  Frame();
  animator.SetInteger("Locks", 5);
  animator.Object().SetActive(false);
  // A hidden second must not count. If it did, playback would be past the clip's end and the
  // "creak" at 0.5 would not be left for the last step.
  EXPECT_TRUE(Frame(1.0f).empty());
  animator.Object().SetActive(true);
  EXPECT_TRUE(animator.IsInState("Opening"));
  EXPECT_EQ(animator.NormalizedTime(), 0.25f);
  EXPECT_EQ(animator.GetInteger("Locks"), 5);
  EXPECT_THAT(Frame(), ElementsAre("creak"));
}

TEST_F(AnimatorTest, ACopyStartsAfreshInTheDefaultState) {
  Animator& animator = MakeActor(Door());
  animator.SetInteger("Locks", 9);
  animator.Play("Opening", 0.5f);
  // The original has been moved off its defaults in parameter, state and time, so anything carried
  // over would show in the copy. Only the controller is shared.
  const SceneObject& copy = GetScene().Instantiate(animator.Object());
  const Animator& copied = *copy.GetComponent<Animator>();
  EXPECT_EQ(copied.Controller(), animator.Controller());
  EXPECT_EQ(copied.CurrentStateName(), "Shut");
  EXPECT_EQ(copied.NormalizedTime(), 0.0f);
  EXPECT_EQ(copied.GetInteger("Locks"), 2);
}

TEST_F(AnimatorTest, AnimatorsAdvanceInTheOrderTheyWereFirstShownEvenAfterHiding) {
  std::vector<Animator*> actors;
  for (const char* word : {"first", "second"}) {
    AnimatorControllerDefinition definition;
    definition.states = {Clip("Beat", 1.0f, true, {Say(0.5f, word)})};
    definition.defaultState = "Beat";
    actors.push_back(&MakeActor(definition));
  }
  // Hiding and showing the first actor would send it behind the second if showing simply added it
  // to the end of a list.
  actors[0]->Object().SetActive(false);
  actors[0]->Object().SetActive(true);
  // Both events lie at 0.5 and fire in the same frame, so the words show the order in which the
  // animators advanced.
  EXPECT_THAT(Frame(0.5f), ElementsAre("first", "second"));
}

TEST_F(AnimatorTest, ContentCanPlayStatesAndSetTriggersByOperation) {
  Animator& animator = MakeActor(Door());
  EXPECT_EQ(CallOperation(animator.Object(), "SetTrigger", std::string("Open")), 1);
  EXPECT_TRUE(animator.IsTriggerSet("Open"));
  // The trigger was still set after the first call and no frame has run, so it is this call that
  // changes the state.
  CallOperation(animator.Object(), "PlayState", std::string("Opening"));
  EXPECT_TRUE(animator.IsInState("Opening"));
}

}  // namespace
}  // namespace engine::testing
