/*
 * Checks that ReadController turns a JSON description of parameters, states and transitions into
 * an engine controller, or returns nothing and reports why. One test reads a complete controller
 * and inspects each part through the controller's own lookups. The other feeds in documents with a
 * fault and compares the first reported error. Some faults are found while reading a single value,
 * others only when the controller is checked as a whole.
 */
#include <gtest/gtest.h>

#include "content/assets/AssetTestSupport.h"
#include "content/assets/ControllerAsset.h"

namespace content {
namespace {

using engine::ConditionMode;
using engine::ParameterKind;

// The document mixes full entries with sparse ones, so the test covers both the values that are
// given and the defaults for those left out. Events are listed out of time order on purpose for
// the check further down.
TEST(ControllerAssetTest, ReadsEveryPartOfAController) {
  testing::ParsedNode parsed(R"({
      "parameters": [{"name": "speed", "type": "float", "default": 0.5}, {"name": "jump", "type": "trigger"},
                     {"name": "hits", "type": "int", "default": 3}, {"name": "grounded", "type": "bool", "default": true}],
      "states": [
        {"name": "Idle", "looping": true},
        {"name": "Swing", "length": 0.8, "speed": 2,
         "events": [{"time": 0.5, "operation": "Harvest", "argument": 2}, {"time": 0.9, "operation": "Say", "argument": "hi"},
                    {"time": 0.2, "operation": "Scale", "argument": 1.5}, {"time": 1, "operation": "Done"}],
         "tracks": [{"path": "Arm", "position": [{"time": 0, "value": [0, 1, 0]}], "rotation": [{"time": 1, "value": [0, 90, 0]}]}]}],
      "transitions": [
        {"from": "Idle", "to": "Swing", "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.1}]},
        {"fromAnyState": true, "to": "Idle", "conditions": [{"parameter": "jump"}], "canTransitionToSelf": true},
        {"from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 0.75}],
      "defaultState": "Idle"})",
                             "/assets/controllers/farmer");
  // The result must be asserted before use, since a failed read gives nothing to dereference. The
  // error list is checked as well, because a controller alone does not prove that nothing was
  // reported.
  const auto controller = ReadController(parsed.node);
  ASSERT_TRUE(controller) << parsed.Problems();
  ASSERT_TRUE(parsed.errors.Empty()) << parsed.Problems();

  const auto& parameters = controller->Parameters();
  ASSERT_EQ(parameters.size(), 4u);
  EXPECT_EQ(parameters[0].kind, ParameterKind::Float);
  EXPECT_EQ(parameters[0].defaultFloat, 0.5f);
  EXPECT_EQ(parameters[1].kind, ParameterKind::Trigger);
  // "jump" gives no default, so a trigger must start unset.
  EXPECT_FALSE(parameters[1].defaultBool);
  EXPECT_EQ(parameters[2].defaultInt, 3);
  EXPECT_TRUE(parameters[3].defaultBool);

  EXPECT_EQ(controller->DefaultState(), controller->FindState("Idle"));
  // FindState gives an index into States(), which is also the form DefaultState() returns.
  const engine::AnimatorState& swing = controller->States()[controller->FindState("Swing")];
  EXPECT_EQ(swing.length, 0.8f);
  EXPECT_EQ(swing.speed, 2.0f);
  EXPECT_TRUE(controller->States()[0].looping);
  // Kept in time order by the controller.
  ASSERT_EQ(swing.events.size(), 4u);
  // Sorted by time, the events are Scale at 0.2, Harvest at 0.5, Say at 0.9 and Done at 1, though
  // Harvest comes first in the document. The argument keeps its JSON type: 1.5 is a float, 2 an
  // integer, "hi" a string, and a missing one stays empty.
  EXPECT_EQ(swing.events[0].argument, engine::OperationArgument(1.5f));
  EXPECT_EQ(swing.events[1].argument, engine::OperationArgument(2));
  EXPECT_EQ(swing.events[2].argument, engine::OperationArgument(std::string("hi")));
  EXPECT_EQ(swing.events[3].argument, engine::OperationArgument());
  ASSERT_EQ(swing.tracks.size(), 1u);
  EXPECT_EQ(swing.tracks[0].path, "Arm");
  EXPECT_EQ(swing.tracks[0].localPosition[0].value, engine::Vector3(0, 1, 0));
  // The document gives rotation as Euler angles, and the track stores the matching quaternion.
  EXPECT_EQ(swing.tracks[0].localRotation[0].value, engine::Quaternion::Euler(0, 90, 0));

  // Transitions from any state are listed with each state's own and come before them, although the
  // document declares Idle's own transition first. Idle therefore has two: the any-state one at
  // index 0 and the one to Swing at index 1.
  const auto& fromIdle = controller->TransitionsFrom(controller->FindState("Idle"));
  ASSERT_EQ(fromIdle.size(), 2u);
  EXPECT_TRUE(fromIdle[0].fromAnyState);
  EXPECT_TRUE(fromIdle[0].canTransitionToSelf);
  EXPECT_EQ(fromIdle[1].conditions[0].mode, ConditionMode::Greater);
  EXPECT_EQ(fromIdle[1].conditions[0].threshold, 0.1f);
  const auto& fromSwing = controller->TransitionsFrom(controller->FindState("Swing"));
  // Index 0 is again the any-state transition, so Swing's own is at index 1.
  EXPECT_TRUE(fromSwing[1].hasExitTime);
  EXPECT_EQ(fromSwing[1].exitTime, 0.75f);
}

TEST(ControllerAssetTest, ProblemsAreReportedAtThePartTheyConcern) {
  // Faults in one value point at that value, down to list indices. The controller's own checks
  // point at the state or transition concerned: in the unknown state "C" case the first transition
  // is valid, so the error must carry index 1. A repeated state name or an absent default state
  // belongs to no single entry and is reported at "/c" itself.
  const testing::ProblemCase cases[] = {
      {R"({"layers": []})", "/c/layers", "unknown key"},
      {R"({"states": {}})", "/c/states", "expected a list"},
      {R"({"parameters": [{"name": "a", "type": "string"}]})", "/c/parameters/0/type", "unknown parameter type"},
      {R"({"parameters": [{"name": "a"}]})", "/c/parameters/0", "missing key \"type\""},
      {R"({"parameters": [{"name": "a", "type": "int", "default": 1.5}]})", "/c/parameters/0/default", "whole number"},
      {R"({"states": [{"name": "A", "events": [{"time": 0.5}]}], "defaultState": "A"})", "/c/states/0/events/0",
       "missing key \"operation\""},
      {R"({"states": [{"name": "A", "tracks": [{"scale": [{"time": 0, "value": [1]}]}]}], "defaultState": "A"})",
       "/c/states/0/tracks/0/scale/0/value", "3 numbers"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x", "mode": "Above"}]}],
          "defaultState": "A"})",
       "/c/transitions/0/conditions/0/mode", "unknown condition mode \"Above\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"fromAnyState": true, "from": "A", "to": "A"}], "defaultState": "A"})",
       "/c/transitions/0/from", "names no \"from\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}], "defaultState": "A"})", "/c/transitions/0",
       "missing key \"from\""},
      // The controller's own checks.
      {R"({"states": [{"name": "A"}, {"name": "B", "length": 0}], "defaultState": "A"})", "/c/states/1",
       "length must be above 0"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "hasExitTime": true}, {"from": "A", "to": "C", "hasExitTime": true}],
          "defaultState": "A"})",
       "/c/transitions/1", "leads to unknown state \"C\""},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "/c/defaultState", "is not a state"},
      {R"({"states": [{"name": "A"}]})", "/c", "no default state"},
      {R"({"states": [{"name": "A"}, {"name": "A"}], "defaultState": "A"})", "/c", "used twice"},
  };
  for (const testing::ProblemCase& c : cases) {
    SCOPED_TRACE(c.json);
    testing::ParsedNode parsed(c.json, "/c");
    // This call fills parsed.errors, so it has to come before the check of the first problem.
    EXPECT_FALSE(ReadController(parsed.node));
    testing::ExpectFirstProblem(parsed, c);
  }
}

}  // namespace
}  // namespace content
