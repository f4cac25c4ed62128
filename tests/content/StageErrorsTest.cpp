/*
 * Checks that faulty stage files are refused with an error that says where and what. A table pairs
 * each small stage text with the JSON pointer and the message expected for it, and one
 * parameterised test runs through the table. Two helpers keep the entries short: StageWith wraps a
 * list of objects into a stage, and ShopWith puts members into a component of a ready-made scene.
 * The messages are what the author of a stage reads, so a change to their wording has to be
 * carried over into the table.
 */
#include <gtest/gtest.h>

#include "content/StageTestSupport.h"

namespace content::testing {
namespace {

// A scene with a label to point at, a shop whose component `tally` (a JSON
// object's members) is the case, and a twin pair for ambiguous paths.
std::string ShopWith(const std::string& tally) {
  // The text breaks off inside the Tally, after the comma that follows its label, so the argument
  // must be at least one member, without braces and without a trailing comma. Passing "speed": 12
  // gives a Tally with a type, a label and that speed. The label is filled in because Tally
  // requires one; without it each case would carry a missing-field error besides its own.
  return StageWith(R"([{"name": "Label", "id": "label", "components": [{"type": "TextLabel"}]},
    {"name": "Twin"}, {"name": "Twin"},
    {"name": "Shop", "components": [{"type": "Tally", "label": "#label", )" +
                   tally + "}]}]");
}

// Points at the Tally in ShopWith's scene. Pointers count from zero: Label is object 0, the twins
// are 1 and 2, and Shop is 3, with the Tally as its first component. Placing another object before
// Shop would shift this path and every expectation built on it.
constexpr const char* kTally = "/objects/3/components/0";

// Each entry holds a title, the stage text, the expected pointer and expected words of the
// message. The words may be a fragment: the case for a number beyond an int stops at "whole
// numbers go from", before the limits. A missing key is expected at the object that lacks it, such
// as /objects/0, while a wrong value is expected at the value itself, such as /objects/0/name. For
// duplicates the pointer leads to the later one and the message names the earlier.
std::vector<RefusedStage> ErrorCases() {
  // A std::string, so that the entries can append to it with +; two plain literals cannot be
  // joined that way.
  const std::string t = kTally;
  // The entries run from the top level through objects and component fields to references, bound
  // calls, assets and clip events. Numbers are chosen against the limits: layer 32 is one past the
  // last, speeds 12 and -0.5 lie on either side of 0 to 10, and 3e9 is more than a 32-bit int can
  // hold. Faults in a clip event are expected at the Animator's controller field, because the same
  // controller may suit one object and not another. The last entry points to component 1, since a
  // TextLabel that declares SetText stands before the Animator.
  return {
      {"unknown top-level key", R"({"stage": 1, "objets": []})", "/objets", "unknown key \"objets\""},
      {"key given twice", R"({"stage": 1, "stage": 1})", "/stage", "the key \"stage\" is given twice"},
      {"field given twice", ShopWith(R"("speed": 1, "speed": 2)"), t + "/speed", "is given twice in one object"},
      {"key given twice deep in a list",
       StageWith(R"([{"name": "A"}, {"name": "B", "children": [{"name": "C", "tag": "x", "tag": "y"}]}])"),
       "/objects/1/children/0/tag", "the key \"tag\" is given twice"},
      {"no format version", R"({"objects": []})", "", "missing key \"stage\""},
      {"another format version", R"({"stage": 2})", "/stage", "unknown stage format 2"},
      {"top level not an object", "[1, 2]", "", "expected an object, got a list"},
      {"objects not a list", R"({"stage": 1, "objects": {}})", "/objects", "expected a list, got an object"},
      {"object without a name", StageWith(R"([{"tag": "A"}])"), "/objects/0", "missing key \"name\""},
      {"unknown object key", StageWith(R"([{"name": "A", "colour": 1}])"), "/objects/0/colour",
       "unknown key \"colour\""},
      {"name of the wrong type", StageWith(R"([{"name": 3}])"), "/objects/0/name",
       "expected a string, got the number 3"},
      {"empty name", StageWith(R"([{"name": "A", "children": [{"name": ""}]}])"), "/objects/0/children/0/name",
       "an object's name may not be empty"},
      {"name holding a slash", StageWith(R"([{"name": "A"}])", R"("templates": [{"name": "Pile/Big"}], )"),
       "/templates/0/name", "may not hold '/', which joins the names of a path, got \"Pile/Big\""},
      {"id with a space", StageWith(R"([{"name": "A", "id": "a b"}])"), "/objects/0/id", "an id has only letters"},
      {"duplicate id", StageWith(R"([{"name": "A", "id": "x"}, {"name": "B", "id": "x"}])"), "/objects/1/id",
       "duplicate id \"x\"; /objects/0 has it already"},
      {"duplicate id in a template",
       StageWith(R"([{"name": "A", "id": "x"}])", R"("templates": [{"name": "T", "id": "x"}], )"), "/objects/0/id",
       "duplicate id \"x\"; /templates/0 has it already"},
      {"layer out of range", StageWith(R"([{"name": "A", "layer": 32}])"), "/objects/0/layer",
       "layer must be between 0 and 31, got 32"},
      {"short position", StageWith(R"([{"name": "A", "position": [1, 2]}])"), "/objects/0/position",
       "expected a list of 3 numbers, got a list of 2"},
      {"scale entry not a number", StageWith(R"([{"name": "A", "scale": [1, "2", 1]}])"), "/objects/0/scale/1",
       "expected a number, got the string \"2\""},
      {"children not a list", StageWith(R"([{"name": "A", "children": 3}])"), "/objects/0/children",
       "expected a list, got the number 3"},
      {"component without a type", StageWith(R"([{"name": "A", "components": [{}]}])"), "/objects/0/components/0",
       "missing key \"type\""},
      {"unknown component type", StageWith(R"([{"name": "A", "components": [{"type": "BoxColider"}]}])"),
       "/objects/0/components/0/type", "unknown component type \"BoxColider\""},
      {"unknown field", ShopWith(R"("sped": 1)"), t + "/sped",
       "Tally has no field \"sped\"; its fields are label, speed"},
      {"runtime state", ShopWith(R"("gold": 1)"), t + "/gold", "\"gold\" is runtime state of Tally"},
      {"bool of the wrong type", ShopWith(R"("done": 1)"), t + "/done", "expected true or false, got the number 1"},
      {"whole number given a fraction", ShopWith(R"("count": 1.5)"), t + "/count",
       "expected a whole number, got the number 1.5"},
      {"whole number given text", ShopWith(R"("count": "fast")"), t + "/count",
       "expected a whole number, got the string \"fast\""},
      {"whole number beyond an int", ShopWith(R"("count": 3e9)"), t + "/count",
       "the number 3000000000.0 is out of range; whole numbers go from"},
      {"number above its range", ShopWith(R"("speed": 12)"), t + "/speed", "speed must be between 0 and 10, got 12"},
      {"number below its range", ShopWith(R"("speed": -0.5)"), t + "/speed",
       "speed must be between 0 and 10, got -0.5"},
      {"list entry below its range", ShopWith(R"("pools": [{"tag": "a", "size": -1}])"), t + "/pools/0/size",
       "size must be at least 0, got -1"},
      {"record member with an empty name", ShopWith(R"("pools": [{"tag": "a", "": 1}])"), t + "/pools/0/",
       "a record has no field \"\""},
      {"unknown enumerator", ShopWith(R"("flavour": "Salty")"), t + "/flavour",
       "unknown flavour \"Salty\"; expected one of Sweet, Sour"},
      {"colour part out of range", ShopWith(R"("tint": [1, 2, 0])"), t + "/tint/1",
       "a colour's parts must be between 0 and 1, got 2"},
      {"colour of five parts", ShopWith(R"("tint": [1, 1, 1, 1, 1])"), t + "/tint",
       "expected a colour [r, g, b] or [r, g, b, a], got a list of 5"},
      {"vector2 of three", ShopWith(R"("offset": [1, 2, 3])"), t + "/offset", "expected a list of 2 numbers"},
      {"layer mask entry out of range", ShopWith(R"("mask": [0, 40])"), t + "/mask/1",
       "a layer must be between 0 and 31, got 40"},
      {"reference to no id", ShopWith(R"("target": "#nobody")"), t + "/target", "no object has the id \"nobody\""},
      {"reference to no path", ShopWith(R"("target": "Shop/Door")"), t + "/target",
       "no object at the path \"Shop/Door\""},
      {"ambiguous path", ShopWith(R"("target": "Twin")"), t + "/target",
       "the path \"Twin\" names 2 objects; give the one you mean an id"},
      {"reference of the wrong type", ShopWith(R"("target": 4)"), t + "/target",
       "expected a reference (\"#id\" or a path of names), got the number 4"},
      {"component that does not fit", ShopWith(R"("label": "Shop")"), t + "/label",
       "\"Shop\" has no component that fits TextLabel"},
      {"required reference left out", StageWith(R"([{"name": "A", "components": [{"type": "Tally"}]}])"),
       "/objects/0/components/0", "missing the required field \"label\""},
      {"required reference null", StageWith(R"([{"name": "A", "components": [{"type": "Tally", "label": null}]}])"),
       "/objects/0/components/0/label", "label is required and may not be null"},
      {"required list empty", StageWith(R"([{"name": "A", "components": [{"type": "Shelf", "items": []}]}])"),
       "/objects/0/components/0/items", "items is required and needs at least one entry"},
      {"duplicate unique member", ShopWith(R"("pools": [{"tag": "grass"}, {"tag": "wood"}, {"tag": "grass"}])"),
       t + "/pools/2/tag", "duplicate tag \"grass\"; entry 0 has it already"},
      {"call without a target", ShopWith(R"("onDone": [{"operation": "Grow"}])"), t + "/onDone/0",
       "missing key \"target\""},
      {"call to an undeclared operation", ShopWith(R"("onDone": [{"target": "Label", "operation": "Grow"}])"),
       t + "/onDone/0/operation", "no component of \"Label\" declares the operation \"Grow\""},
      {"call argument of the wrong kind",
       ShopWith(R"("onDone": [{"target": "Shop", "operation": "Grow", "argument": "lots"}])"), t + "/onDone/0/argument",
       "\"Grow\" takes a whole number, got the string \"lots\""},
      {"call argument missing", ShopWith(R"("onDone": [{"target": "Shop", "operation": "Rename"}])"), t + "/onDone/0",
       "\"Rename\" needs an argument: a string"},
      {"call argument for an operation without one",
       ShopWith(R"("onDone": [{"target": "Shop", "operation": "Reset", "argument": 1}])"), t + "/onDone/0/argument",
       "\"Reset\" takes no argument"},
      {"unknown call key", ShopWith(R"("onDone": [{"target": "Shop", "operation": "Reset", "arg": 1}])"),
       t + "/onDone/0/arg", "unknown key \"arg\""},
      {"asset not declared", ShopWith(R"("mesh": "rock")"), t + "/mesh",
       "no mesh named \"rock\" is declared in \"assets\""},
      {"clip event calling an undeclared operation",
       StageWith(R"([{"name": "Walker", "components": [{"type": "Animator", "controller": "walk"}]}])",
                 R"("assets": {"controllers": {"walk": {"states": [{"name": "Walk",
                   "events": [{"time": 0.5, "operation": "Footstep"}]}], "defaultState": "Walk"}}}, )"),
       "/objects/0/components/0/controller",
       "the clip event of state \"Walk\" calls \"Footstep\", which no component of \"Walker\" declares"},
      {"clip event argument that does not suit",
       StageWith(
           R"([{"name": "Walker", "components": [{"type": "TextLabel"}, {"type": "Animator", "controller": "walk"}]}])",
           R"("assets": {"controllers": {"walk": {"states": [{"name": "Walk",
                   "events": [{"time": 0.5, "operation": "SetText", "argument": 3}]}], "defaultState": "Walk"}}}, )"),
       "/objects/0/components/1/controller", "calls \"SetText\" with a whole number argument, but it takes a string"},
  };
}

// Adds no state of its own; it gives the suite its name and sets the type of its parameter.
class StageErrorsTest : public ::testing::TestWithParam<RefusedStage> {};

// One body serves the whole table. The case is used twice: its text is what gets checked, and the
// case itself is what the outcome is compared with.
TEST_P(StageErrorsTest, IsReportedAtItsPointer) { EXPECT_TRUE(Reports(CheckStageText(GetParam().text), GetParam())); }

// No name generator is given, so GoogleTest numbers the cases by their place in the table,
// starting from 0. A case put in the middle renumbers those after it, which matters to anyone who
// filters by a test's full name. New entries need no other change than their place in the table.
INSTANTIATE_TEST_SUITE_P(EveryKind, StageErrorsTest, ::testing::ValuesIn(ErrorCases()));

}  // namespace
}  // namespace content::testing
