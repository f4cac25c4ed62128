/*
 * Checks when an animator leaves one state for another: on a parameter's value, on a trigger, or
 * on the clip reaching an exit time. Each test describes a small controller, gives it to
 * MakeActor, sets parameters and then runs frames, looking at the state, the clip's time or the
 * words heard. Parameters are set before the frame that is meant to act on them. Clips last one
 * second and the usual frame a quarter, so four frames play a clip exactly to its end and times
 * can be compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/animation/AnimatorTestSupport.h"

namespace engine::testing {
namespace {

// One row of the condition table. The value is a float whatever the kind, and SetParameter turns
// it into the kind's own type. The threshold is 0 in the IsTrue and IsFalse rows, which compare
// against nothing.
struct ConditionCase {
  const char* name;
  ParameterKind kind;
  ConditionMode mode;
  float threshold;
  float value;  // what the parameter is set to; a trigger is set when not 0
  bool taken;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const ConditionCase& testCase, std::ostream* out) { *out << testCase.name; }

// The rows at the threshold pin down that Greater is strict: 2 against 2 is not taken, 3 against 2
// is. Float equality is exact, which works here because 0.1f is the same literal on both sides.
const ConditionCase kConditionCases[] = {
    {"BoolIsTrueWhenTrue", ParameterKind::Bool, ConditionMode::IsTrue, 0, 1, true},
    {"BoolIsTrueWhenFalse", ParameterKind::Bool, ConditionMode::IsTrue, 0, 0, false},
    {"BoolIsFalseWhenFalse", ParameterKind::Bool, ConditionMode::IsFalse, 0, 0, true},
    {"IntGreaterAbove", ParameterKind::Int, ConditionMode::Greater, 2, 3, true},
    {"IntGreaterAtThreshold", ParameterKind::Int, ConditionMode::Greater, 2, 2, false},
    {"IntLessBelow", ParameterKind::Int, ConditionMode::Less, 2, -1, true},
    {"IntEquals", ParameterKind::Int, ConditionMode::Equals, 7, 7, true},
    {"IntNotEqualsWhenEqual", ParameterKind::Int, ConditionMode::NotEquals, 7, 7, false},
    {"FloatGreaterBelow", ParameterKind::Float, ConditionMode::Greater, 0.5f, 0.25f, false},
    {"FloatLessBelow", ParameterKind::Float, ConditionMode::Less, 0.5f, 0.25f, true},
    {"FloatEqualsAsAuthored", ParameterKind::Float, ConditionMode::Equals, 0.1f, 0.1f, true},
    {"FloatNotEqualsWhenDifferent", ParameterKind::Float, ConditionMode::NotEquals, 0.1f, 0.2f, true},
    {"TriggerSet", ParameterKind::Trigger, ConditionMode::IsTrue, 0, 1, true},
    {"TriggerNotSet", ParameterKind::Trigger, ConditionMode::IsTrue, 0, 0, false},
};

// Sets "P", the one parameter that IdleUnless declares, through the setter that fits its kind.
void SetParameter(Animator& animator, ParameterKind kind, float value) {
  switch (kind) {
    case ParameterKind::Bool: animator.SetBool("P", value != 0.0f); break;
    // The cast drops any fraction, so Int rows need whole numbers.
    case ParameterKind::Int: animator.SetInteger("P", static_cast<int>(value)); break;
    case ParameterKind::Float: animator.SetFloat("P", value); break;
    case ParameterKind::Trigger:
      // A trigger can't be set to a value, so a row with 0 leaves it as it starts: not set.
      if (value != 0.0f) animator.SetTrigger("P");
      break;
  }
}

// Both clips loop and the only transition carries the condition, so nothing else can move the
// animator out of Idle, and nothing brings it back from Target.
AnimatorControllerDefinition IdleUnless(ParameterKind kind, AnimatorCondition condition) {
  AnimatorControllerDefinition definition;
  definition.parameters = {Parameter("P", kind)};
  definition.states = {Clip("Idle", 1.0f, true), Clip("Target", 1.0f, true)};
  definition.transitions = {When("Idle", "Target", {std::move(condition)})};
  definition.defaultState = "Idle";
  return definition;
}

class ConditionCases : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// The parameter can only be set once MakeActor has installed the controller that declares it. One
// frame then decides the case.
TEST_P(ConditionCases, DecideWhetherTheTransitionIsTaken) {
  const ConditionCase& testCase = GetParam();
  Animator& animator = MakeActor(IdleUnless(testCase.kind, {"P", testCase.mode, testCase.threshold}));
  SetParameter(animator, testCase.kind, testCase.value);
  Frame();
  EXPECT_EQ(animator.IsInState("Target"), testCase.taken);
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ConditionCases, ::testing::ValuesIn(kConditionCases),
                         [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

// Idle loops; "Attack" from any state into a one-shot Attack that returns on its end.
AnimatorControllerDefinition Fighter() {
  AnimatorControllerDefinition definition;
  definition.parameters = {Parameter("Attack", ParameterKind::Trigger)};
  // The word at time 0 makes each start of the attack audible, so a restart can be told from an
  // attack that merely goes on.
  definition.states = {Clip("Idle", 1.0f, true), Clip("Attack", 1.0f, false, {Say(0.0f, "swing")})};
  // The transition from any state must stay first, as a test reaches it as transitions[0].
  definition.transitions = {FromAny("Attack", {IsSet("Attack")}), OnEnd("Attack", "Idle")};
  definition.defaultState = "Idle";
  return definition;
}

using AnimatorTransitionTest = AnimatorTest;

// The first frame enters Attack and plays it to 0.25; three more bring it to 1.0, where it returns
// to Idle.
TEST_F(AnimatorTransitionTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
  Animator& animator = MakeActor(Fighter());
  animator.SetTrigger("Attack");
  EXPECT_EQ(Frame(), std::vector<std::string>{"swing"});
  EXPECT_TRUE(animator.IsInState("Attack"));
  EXPECT_FALSE(animator.IsTriggerSet("Attack"));
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_TRUE(animator.IsInState("Idle"));
  // One more frame shows that the trigger is gone: were it still set, the attack would start again
  // here.
  Frame();
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTransitionTest, AResetTriggerLeadsNowhere) {
  Animator& animator = MakeActor(IdleUnless(ParameterKind::Trigger, IsSet("P")));
  animator.SetTrigger("P");
  animator.ResetTrigger("P");
  Frame();
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// The first frame enters Attack and already plays a quarter of it, so the second ends at 0.5; a
// restart would have left the time at 0.25. The trigger that could not be used stays set.
TEST_F(AnimatorTransitionTest, FromAnyStateDoesNotRestartThePlayingStateAndKeepsItsTriggerForLater) {
  Animator& animator = MakeActor(Fighter());
  animator.SetTrigger("Attack");
  Frame();
  animator.SetTrigger("Attack");
  Frame();
  EXPECT_TRUE(animator.IsInState("Attack"));
  EXPECT_EQ(animator.NormalizedTime(), 0.5f);
  EXPECT_TRUE(animator.IsTriggerSet("Attack"));
  // The attack ends into Idle, and the waiting trigger starts the next one.
  Frame();
  // This frame brings the clip from 0.75 to 1.0 and returns to Idle. The trigger is still waiting,
  // but is only used in the next frame.
  Frame();
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(Frame(), std::vector<std::string>{"swing"});
}

// The counterpart of the test above: the second trigger sends the clip back to 0 and the same
// frame plays a quarter, giving 0.25 and a second "swing".
TEST_F(AnimatorTransitionTest, FromAnyStateMayRestartItsTargetWhenAllowed) {
  AnimatorControllerDefinition definition = Fighter();
  definition.transitions[0].canTransitionToSelf = true;
  Animator& animator = MakeActor(definition);
  animator.SetTrigger("Attack");
  Frame();
  animator.SetTrigger("Attack");
  EXPECT_EQ(Frame(), std::vector<std::string>{"swing"});
  EXPECT_EQ(animator.NormalizedTime(), 0.25f);
}

// Three frames reach 0.75 and the fourth 1.0, where the exit is taken. Stand is still at 0 then,
// as the frame's time was spent on Rise.
TEST_F(AnimatorTransitionTest, OnEndWithoutConditionsLeavesInTheFrameTheClipEnds) {
  AnimatorControllerDefinition definition;
  definition.states = {Clip("Rise", 1.0f, false), Clip("Stand", 1.0f, true)};
  definition.transitions = {OnEnd("Rise", "Stand")};
  definition.defaultState = "Rise";
  Animator& animator = MakeActor(definition);
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_TRUE(animator.IsInState("Rise"));
  Frame();
  EXPECT_TRUE(animator.IsInState("Stand"));
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
}

// A one-shot's time keeps counting past its end, here to 3.0, so its exit stays due and is taken
// in the first frame in which the condition holds.
TEST_F(AnimatorTransitionTest, AFinishedClipHoldsUntilItsExitConditionsHold) {
  AnimatorControllerDefinition definition;
  definition.parameters = {Parameter("Go", ParameterKind::Bool)};
  definition.states = {Clip("Open", 1.0f, false), Clip("Shut", 1.0f, false)};
  definition.transitions = {OnEnd("Open", "Shut")};
  definition.transitions[0].conditions = {IsSet("Go")};
  definition.defaultState = "Open";
  Animator& animator = MakeActor(definition);
  Frame(3.0f);
  EXPECT_TRUE(animator.IsInState("Open"));
  EXPECT_EQ(animator.NormalizedTime(), 3.0f);
  animator.SetBool("Go", true);
  Frame();
  EXPECT_TRUE(animator.IsInState("Shut"));
}

// A loop differs from a finished one-shot: a missed exit time is not kept due, but comes round
// again with the next lap.
TEST_F(AnimatorTransitionTest, ALoopingExitTimeIsOnlyTakenAsTheLoopPassesIt) {
  AnimatorControllerDefinition definition;
  definition.parameters = {Parameter("Go", ParameterKind::Bool)};
  definition.states = {Clip("Walk", 1.0f, true), Clip("Stop", 1.0f, false)};
  definition.transitions = {OnEnd("Walk", "Stop", 0.5f)};
  definition.transitions[0].conditions = {IsSet("Go")};
  definition.defaultState = "Walk";
  Animator& animator = MakeActor(definition);
  // This passes 0.5 while "Go" is still off, so that chance is lost.
  Frame(0.75f);
  animator.SetBool("Go", true);
  Frame(0.5f);  // 0.75 to 1.25: no pass of 0.5
  EXPECT_TRUE(animator.IsInState("Walk"));
  Frame(0.5f);  // 1.25 to 1.75 passes 1.5
  EXPECT_TRUE(animator.IsInState("Stop"));
}

// Both conditions hold throughout, so following transitions until none applies would never finish.
// One hop per frame gives B, A, B instead.
TEST_F(AnimatorTransitionTest, TransitionsTakeOneHopAtATime) {
  AnimatorControllerDefinition definition;
  definition.parameters = {Parameter("On", ParameterKind::Bool)};
  definition.states = {Clip("A", 1.0f, true), Clip("B", 1.0f, true)};
  definition.transitions = {When("A", "B", {IsSet("On")}), When("B", "A", {IsSet("On")})};
  definition.defaultState = "A";
  Animator& animator = MakeActor(definition);
  animator.SetBool("On", true);
  for (const char* expected : {"B", "A", "B"}) {
    Frame();
    EXPECT_EQ(animator.CurrentStateName(), expected);
  }
}

// The state's own transition is listed first and both conditions hold, so ending in Any shows that
// list order does not decide between the two sorts.
TEST_F(AnimatorTransitionTest, FromAnyStateTransitionsAreTriedBeforeTheStatesOwn) {
  AnimatorControllerDefinition definition;
  definition.parameters = {Parameter("Go", ParameterKind::Bool)};
  definition.states = {Clip("Idle", 1.0f, true), Clip("Own", 1.0f, true), Clip("Any", 1.0f, true)};
  definition.transitions = {When("Idle", "Own", {IsSet("Go")}), FromAny("Any", {IsSet("Go")})};
  definition.defaultState = "Idle";
  Animator& animator = MakeActor(definition);
  animator.SetBool("Go", true);
  Frame();
  EXPECT_TRUE(animator.IsInState("Any"));
}

}  // namespace
}  // namespace engine::testing
