/*
 * Checks the validation of animator controllers. One sound definition serves as the base, and each
 * parameterised case damages a single thing in a fresh copy and expects a single matching error.
 * Two plain tests cover the ends: the untouched base has no errors, and several mistakes are all
 * reported together.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "engine/animation/AnimatorTestSupport.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The cases below reach into this by index: states 0 to 2 are Idle, Run and Attack, and
// transitions 0 to 3 are Idle to Run, Run to Idle, any state to Attack, and Attack to Idle.
// Reordering them would make cases break the wrong thing. "Speed" and "Count" steer no transition
// here and are there for the cases that add a condition on them.
AnimatorControllerDefinition Walker() {
  AnimatorControllerDefinition definition;
  definition.parameters = {Parameter("Move", ParameterKind::Bool), Parameter("Attack", ParameterKind::Trigger),
                           Parameter("Speed", ParameterKind::Float), Parameter("Count", ParameterKind::Int)};
  definition.states = {Clip("Idle", 1.0f, true), Clip("Run", 1.0f, true),
                       Clip("Attack", 1.0f, false, {Say(0.4f, "hit")})};
  AnimatorTransition stop = When("Run", "Idle", {IsSet("Move")});
  // Leaving Run needs the opposite test of the same bool, so the ready-made condition is switched
  // to IsFalse.
  stop.conditions[0].mode = ConditionMode::IsFalse;
  definition.transitions = {When("Idle", "Run", {IsSet("Move")}), stop, FromAny("Attack", {IsSet("Attack")}),
                            OnEnd("Attack", "Idle")};
  definition.defaultState = "Idle";
  return definition;
}

// One mistake: the name becomes part of the test's name, breakIt edits the definition in place,
// and error is a piece of the expected message.
struct BrokenCase {
  const char* name;
  std::function<void(AnimatorControllerDefinition&)> breakIt;
  const char* error;
};

// GoogleTest finds this overload through the type's namespace and prints the name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BrokenCase& testCase, std::ostream* out) { *out << testCase.name; }

// Each edit must cause one error and no follow-up. Adding a second Run, for example, leaves the
// transitions to "Run" with a state to find. The NaN length needs its own case because every
// ordered comparison with NaN is false, so a check for "0 or less" would let it through.
const BrokenCase kBrokenCases[] = {
    {"NoDefaultState", [](auto& d) { d.defaultState.clear(); }, "no default state"},
    {"UnknownDefaultState", [](auto& d) { d.defaultState = "Nap"; }, "default state \"Nap\" is not a state"},
    {"DuplicateState", [](auto& d) { d.states.push_back(Clip("Run", 1.0f, false)); },
     "state name \"Run\" is used twice"},
    {"DuplicateParameter", [](auto& d) { d.parameters.push_back(Parameter("Move", ParameterKind::Int)); },
     "parameter name \"Move\" is used twice"},
    {"UnnamedState", [](auto& d) { d.states.push_back(Clip("", 1.0f, false)); }, "a state has no name"},
    {"ZeroLength", [](auto& d) { d.states[0].length = 0.0f; }, "state \"Idle\": length must be above 0 seconds"},
    {"LengthNotANumber", [](auto& d) { d.states[0].length = std::numeric_limits<float>::quiet_NaN(); },
     "state \"Idle\": length must be above 0 seconds"},
    {"NegativeSpeed", [](auto& d) { d.states[1].speed = -1.0f; }, "state \"Run\": speed must be 0 or more"},
    {"EventAfterTheEnd", [](auto& d) { d.states[2].events[0].time = 1.5f; },
     "state \"Attack\": event \"Say\" at 1.5 lies outside [0, 1]"},
    {"EventBeforeTheStart", [](auto& d) { d.states[2].events[0].time = -0.1f; }, "at -0.1 lies outside [0, 1]"},
    {"EventWithoutOperation", [](auto& d) { d.states[2].events[0].operation.clear(); },
     "state \"Attack\": an event at 0.4 names no operation"},
    {"KeyOutsideTheClip",
     [](auto& d) {
       TransformTrack track;
       track.path = "Arm";
       // The clip is 1 second long, so a key at 2 can never be reached by playing it.
       track.localPosition = {{2.0f, Vector3::One()}};
       d.states[2].tracks.push_back(track);
     },
     "state \"Attack\": track \"Arm\" position key at 2 lies outside [0, 1]"},
    {"ToUnknownState", [](auto& d) { d.transitions[0].to = "Fly"; },
     "transition 0 (\"Idle\" -> \"Fly\"): leads to unknown state \"Fly\""},
    {"FromUnknownState", [](auto& d) { d.transitions[0].from = "Fly"; }, "comes from unknown state \"Fly\""},
    {"NeitherConditionNorExitTime", [](auto& d) { d.transitions[3].hasExitTime = false; },
     "transition 3 (\"Attack\" -> \"Idle\"): has neither a condition nor an exit time"},
    {"NegativeExitTime", [](auto& d) { d.transitions[3].exitTime = -1.0f; }, "exit time must be 0 or more"},
    {"UnknownParameter", [](auto& d) { d.transitions[0].conditions[0].parameter = "Fly"; },
     "condition on unknown parameter \"Fly\""},
    {"BoolAgainstAThreshold", [](auto& d) { d.transitions[0].conditions[0].mode = ConditionMode::Greater; },
     "condition on bool \"Move\" must be IsTrue or IsFalse"},
    {"TriggerTestedFalse", [](auto& d) { d.transitions[2].conditions[0].mode = ConditionMode::IsFalse; },
     "transition 2 (any state -> \"Attack\"): condition on trigger \"Attack\" must be IsTrue"},
    {"IntTestedTrue", [](auto& d) { d.transitions[0].conditions.push_back(IsSet("Count")); },
     "condition on int \"Count\" must compare with a threshold"},
    {"EndlessThreshold",
     [](auto& d) {
       // Added beside the existing condition on "Move", which stays valid, so the infinite
       // threshold is the only complaint.
       d.transitions[0].conditions.push_back({"Speed", ConditionMode::Greater, std::numeric_limits<float>::infinity()});
     },
     "condition on \"Speed\" needs a finite threshold"},
};

class BrokenControllers : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenControllers, ReportExactlyWhatIsWrong) {
  AnimatorControllerDefinition definition = Walker();
  GetParam().breakIt(definition);
  const AnimatorController controller(definition);
  EXPECT_FALSE(controller.IsValid());
  // The single matcher also demands that there is exactly one error, so a mistake reported twice
  // fails too.
  EXPECT_THAT(controller.Validate(), ElementsAre(HasSubstr(GetParam().error)));
}

// The names must be unique and made of letters and digits, as GoogleTest builds test names from
// them.
INSTANTIATE_TEST_SUITE_P(Mistakes, BrokenControllers, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(AnimatorControllerTest, ASoundDefinitionHasNoErrors) {
  const AnimatorController controller(Walker());
  EXPECT_TRUE(controller.IsValid());
  EXPECT_TRUE(controller.Validate().empty());
  EXPECT_EQ(controller.DefaultState(), controller.FindState("Idle"));
}

TEST(AnimatorControllerTest, EveryMistakeIsReportedAtOnce) {
  AnimatorControllerDefinition definition = Walker();
  definition.defaultState.clear();
  definition.states[0].length = -1.0f;
  definition.transitions[1].to = "Nowhere";
  // The missing default state, the negative length and the unknown target make three, so
  // validation must go on after the first error it finds.
  EXPECT_EQ(AnimatorController(definition).Validate().size(), 3u);
}

}  // namespace
}  // namespace engine::testing
