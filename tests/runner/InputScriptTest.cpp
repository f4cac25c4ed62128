/*
 * Feeds JSON input scripts to the parser, then plays parsed ones against a small interface in a
 * running engine. The parse tests look at the first error's place and wording, or at the typed
 * steps that come out, and need no engine. The playback tests go through one path: Play parses the
 * steps into a ScriptedInput, and RunScripted lets it act just before each engine frame. Clicks,
 * slider changes and log lines all land in one journal, so a test can compare their order as well
 * as their content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/StageTestSupport.h"
#include "engine/EngineFixture.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "runner/InputScript.h"
#include "runner/ScriptedInput.h"

namespace runner::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Wraps steps in a version 1 document. The argument is the inside of the list, objects parted by
// commas without the brackets, so the first object is /steps/0 in an error's pointer.
std::string Script(const std::string& steps) { return R"({"script": 1, "steps": [)" + steps + "]}"; }

// Only the first error of each text is compared, so a text may raise further errors without
// failing here.
TEST(InputScriptParse, ReportsEveryProblemAtItsPointer) {
  struct Case {
    std::string text;
    // The path of keys and list indexes to the faulty value, empty for the whole document. Text
    // that is not JSON has no such path and gives a line and column instead: in the case below,
    // the stray brace is the twelfth character of the second line.
    std::string pointer;
    // Matched as a part of the message. An empty one matches any wording, which leaves the syntax
    // error's text free.
    std::string message;
  };
  // A key that is missing is reported at the object that lacks it, as /steps/0, while a bad value
  // or an unknown key is reported at the key itself, as /steps/0/at. A step out of time order is
  // blamed on the later entry, so 2 followed by 1 points at /steps/1/at.
  const Case cases[] = {
      {"[]", "", "expected an object"},
      {R"({"steps": []})", "", "missing key \"script\""},
      {R"({"script": 2, "steps": []})", "/script", "unknown script version 2"},
      {R"({"script": 1, "steps": [], "speed": 2})", "/speed", "unknown key \"speed\""},
      {R"({"script": 1, "steps": {}})", "/steps", "expected a list"},
      {"{\"script\": 1,\n \"steps\": [}", "line 2, column 12", ""},
      {Script(R"({"click": "A"})"), "/steps/0", "missing key \"at\""},
      {Script(R"({"at": -1, "click": "A"})"), "/steps/0/at", "0 or more"},
      {Script(R"({"at": "soon", "click": "A"})"), "/steps/0/at", "expected a number"},
      {Script(R"({"at": 2, "click": "A"}, {"at": 1, "click": "B"})"), "/steps/1/at", "time order"},
      {Script(R"({"at": 0})"), "/steps/0", "expected one action"},
      {Script(R"({"at": 0, "click": "A", "press": [1, 2]})"), "/steps/0", "both \"click\" and \"press\""},
      {Script(R"({"at": 0, "jump": true})"), "/steps/0/jump", "unknown key \"jump\""},
      {Script(R"({"at": 0, "joystick": [2, 0]})"), "/steps/0/joystick/0", "between -1 and 1"},
      {Script(R"({"at": 0, "joystick": [1]})"), "/steps/0/joystick", "two numbers"},
      {Script(R"({"at": 0, "click": ""})"), "/steps/0/click", "empty"},
      {Script(R"({"at": 0, "click": 3})"), "/steps/0/click", "expected a string"},
      {Script(R"({"at": 0, "slider": "Canvas/Music"})"), "/steps/0", "missing key \"value\""},
      {Script(R"({"at": 0, "slider": "Canvas/Music", "value": "loud"})"), "/steps/0/value", "expected a number"},
      {Script(R"({"at": 0, "click": "A", "value": 1})"), "/steps/0/value", "only to a slider step"},
      {Script(R"({"at": 0, "click": "A", "pointer": 1})"), "/steps/0/pointer", "press or move or release"},
      {Script(R"({"at": 0, "press": 3})"), "/steps/0/press", "screen point"},
      {Script(R"({"at": 0, "move": [1, "x"]})"), "/steps/0/move/1", "expected a number"},
      {Script(R"({"at": 0, "release": false})"), "/steps/0/release", "got false"},
      {Script(R"({"at": 0, "press": [1, 2], "pointer": 1.5})"), "/steps/0/pointer", "whole number"},
  };
  for (const Case& c : cases) {
    const InputScriptResult result = ParseInputScript(c.text, "in.json");
    // Stops the test here, since reading errors[0] of an empty list would be undefined.
    ASSERT_FALSE(result.errors.empty()) << c.text;
    EXPECT_EQ(result.errors[0].file, "in.json");
    EXPECT_EQ(result.errors[0].pointer, c.pointer) << c.text << "\n" << result.errors[0].Format();
    EXPECT_THAT(result.errors[0].message, HasSubstr(c.message)) << c.text;
  }
}

// Covers each kind of action, with targets given both as a path and as a screen point. Two steps
// share the time 4, so equal times count as being in order.
TEST(InputScriptParse, ReadsEveryActionInOrder) {
  const InputScriptResult result =
      ParseInputScript(Script(R"({"at": 0.5, "joystick": [0, 1]}, {"at": 2, "click": "Canvas/Popup/Buy"},
                {"at": 3, "slider": "Canvas/Settings/Music", "value": 0.5}, {"at": 4, "press": "Canvas/Joystick"},
                {"at": 4, "press": [540, 300], "pointer": 1}, {"at": 4.25, "move": [600, 300]},
                {"at": 4.5, "release": true}, {"at": 5, "release": "Canvas/Joystick"})"),
                       "in.json");
  ASSERT_THAT(result.errors, IsEmpty());
  const std::vector<InputStep>& steps = result.script.steps;
  // The indexes below run up to 7, so a wrong count has to end the test.
  ASSERT_EQ(steps.size(), 8u);
  // 0.5, like 4.25 further down, is exact in binary, so plain equality is enough.
  EXPECT_EQ(steps[0].at, 0.5);
  EXPECT_EQ(std::get<JoystickStep>(steps[0].action).axes, engine::Vector2(0, 1));
  EXPECT_EQ(std::get<ClickStep>(steps[1].action).path, "Canvas/Popup/Buy");
  EXPECT_EQ(std::get<SliderStep>(steps[2].action).path, "Canvas/Settings/Music");
  EXPECT_EQ(std::get<SliderStep>(steps[2].action).value, 0.5f);
  // A target is a variant of path and point. Asking for the alternative it does not hold throws,
  // which also fails the test.
  EXPECT_EQ(std::get<std::string>(std::get<PressStep>(steps[3].action).target), "Canvas/Joystick");
  EXPECT_EQ(std::get<engine::Vector2>(std::get<PressStep>(steps[4].action).target), engine::Vector2(540, 300));
  EXPECT_EQ(steps[4].pointer, 1);
  // The step names no pointer, and pointer 0 is what it gets.
  EXPECT_EQ(steps[3].pointer, 0);
  EXPECT_EQ(steps[5].at, 4.25);
  EXPECT_EQ(std::get<engine::Vector2>(std::get<MoveStep>(steps[5].action).target), engine::Vector2(600, 300));
  // A bare true releases without naming a target, which is kept apart from a release at a path, as
  // in the last step.
  EXPECT_FALSE(std::get<ReleaseStep>(steps[6].action).target.has_value());
  EXPECT_EQ(std::get<std::string>(*std::get<ReleaseStep>(steps[7].action).target), "Canvas/Joystick");
}

// A file that cannot be read comes back as a single error under the path that was asked for, not
// as an exception or an empty script.
TEST(InputScriptParse, AMissingFileIsAnError) {
  const InputScriptResult result = ReadInputScript("/nonexistent/gleaner/script.json");
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].file, "/nonexistent/gleaner/script.json");
}

// Tests both sides of the limit: a file of exactly kLargestInputScript bytes is read, and one byte
// more is refused.
TEST(InputScriptParse, AScriptOverTheLargestSizeIsRefusedUnread) {
  content::testing::StageFolder folder;
  std::string text = Script(R"({"at": 0, "joystick": [0, 1]})");
  // Pads with spaces after the closing brace. JSON allows white space there, so size is the only
  // thing that can make this script fail.
  text.resize(kLargestInputScript, ' ');
  const std::filesystem::path largest = folder.Write("largest.json", text);
  EXPECT_THAT(ReadInputScript(largest).errors, IsEmpty());
  const std::filesystem::path over = folder.Write("over.json", text + " ");
  const InputScriptResult result = ReadInputScript(over);
  ASSERT_EQ(result.errors.size(), 1u);
  // The error concerns the whole file, so the formatted text goes straight from the file name to
  // the message with no pointer between.
  EXPECT_EQ(result.errors[0].Format(), over.string() + ": the file is larger than 4 MiB");
}

// A canvas with a button, a slider and a fixed joystick, each an element
// that catches the pointer, like a stage's interface.
class ScriptedInputTest : public engine::testing::EngineTest {
 protected:
  // Builds the controls and ties them to the journal. The names given here make up the paths the
  // scripts use, such as Canvas/Buy.
  ScriptedInputTest() {
    engine::SceneObject& canvas = GetScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    button = &Element(canvas, "Buy", {100, 100}).AddComponent<engine::Button>();
    clicks = button->Clicked().Connect([this] { journal.push_back("click"); });
    slider = &Element(canvas, "Music", {300, 100}).AddComponent<engine::Slider>();
    changes =
        slider->ValueChanged().Connect([this](float value) { journal.push_back("slide " + std::to_string(value)); });
    joystick = &Element(canvas, "Joystick", {500, 500}).AddComponent<engine::VirtualJoystick>();
    // A fixed stick measures a drag from its own centre, which is what the press and drag test
    // counts on.
    joystick->floating = false;
    // The sink ignores the level, so any log line during a test reaches the journal and would
    // break an exact comparison.
    warnings = engine.GetLog().AddSink([this](engine::LogLevel, std::string_view text) { journal.emplace_back(text); });
  }
  // The sink holds this fixture's address, so it is taken off the log before the fixture goes
  // away.
  ~ScriptedInputTest() override { engine.GetLog().RemoveSink(warnings); }

  // Gives each control a rect of 100 by 100 at its own place, far enough apart that a step aimed
  // at one does not land on another. The caller adds the control itself to the returned object.
  engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name, const engine::Vector2& centre) {
    engine::SceneObject& object = GetScene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::ElementRect>();
    rect.SetAnchors(engine::Vector2::Zero(), engine::Vector2::Zero());
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition(centre);
    object.AddComponent<engine::Image>();
    return object;
  }

  // Uses EXPECT because a fatal assertion is not allowed in a function that returns a value. A
  // script with errors therefore fails the test but is still played.
  ScriptedInput Play(const std::string& steps) {
    InputScriptResult result = ParseInputScript(Script(steps), "in.json");
    EXPECT_THAT(result.errors, IsEmpty());
    return ScriptedInput(engine, std::move(result.script));
  }

  // The input goes first so that a step due in a frame is seen by that same frame. Both calls take
  // the same frame time, which keeps script time and engine time in step.
  void RunScripted(ScriptedInput& input, int frames) {
    for (int i = 0; i < frames; ++i) {
      input.BeforeFrame(engine::testing::kFrameTime);
      engine.RunFrame(engine::testing::kFrameTime);
    }
  }

  engine::Button* button = nullptr;
  engine::Slider* slider = nullptr;
  engine::VirtualJoystick* joystick = nullptr;
  engine::Connection clicks;
  engine::Connection changes;
  int warnings = 0;
};

TEST_F(ScriptedInputTest, JoystickAxesAreHeldFromTheirFrameUntilChanged) {
  ScriptedInput input = Play(R"({"at": 0.1, "joystick": [0, 1]}, {"at": 0.2, "joystick": [1, 0]})");
  struct Expected {
    int frames;
    engine::Vector2 axes;
  };
  // At 1/30 s a frame, the third frame is the first to reach 0.1 s and the
  // sixth the first to reach 0.2 s.
  const Expected expected[] = {{2, {0, 0}}, {1, {0, 1}}, {2, {0, 1}}, {1, {1, 0}}, {10, {1, 0}}};
  // The counts add up over the loop, so the checks fall after frames 2, 3, 5, 6 and 16. The third
  // and the last check show that axes hold with no new step.
  for (const Expected& e : expected) {
    RunScripted(input, e.frames);
    EXPECT_EQ(joystick->Direction(), e.axes) << engine.GetTime().FrameCount();
  }
  // A stick hidden and shown again comes back to rest, then takes the held
  // axes again at the next frame.
  joystick->Object().SetActive(false);
  // No frame runs between hiding and showing, so the next check sees the stick at rest before the
  // script has acted on it again.
  joystick->Object().SetActive(true);
  EXPECT_EQ(joystick->Direction(), engine::Vector2(0, 0));
  // Both steps are long past, so it is the held axes, applied anew in this frame, that bring the
  // stick back.
  RunScripted(input, 1);
  EXPECT_EQ(joystick->Direction(), engine::Vector2(1, 0));
}

TEST_F(ScriptedInputTest, InterfaceStepsReachTheControls) {
  ScriptedInput input = Play(R"({"at": 0, "click": "Canvas/Buy"}, {"at": 0, "slider": "Canvas/Music", "value": 0.25},
                                {"at": 0.1, "press": "Canvas/Joystick"}, {"at": 0.1, "move": [600, 500]})");
  // One frame reaches only 1/30 s, so the click and the slider step run and the two steps at 0.1 s
  // wait.
  RunScripted(input, 1);
  EXPECT_THAT(TakeJournal(), ElementsAre("click", "slide 0.250000"));
  EXPECT_FALSE(joystick->IsHeld());
  // Four frames have now run, past the third that reaches 0.1 s. Press and move share that time
  // and run as written, so the drag from x = 500 to 600 finds the stick already held.
  RunScripted(input, 3);
  EXPECT_TRUE(joystick->IsHeld());
  // A fixed stick pressed at its centre and dragged a full range right.
  EXPECT_EQ(joystick->Direction(), engine::Vector2(1, 0));
  // Held by a pointer, scripted axes do not override it.
  ScriptedInput release = Play(R"({"at": 0, "joystick": [0, -1]}, {"at": 0.2, "release": true})");
  // The second script follows the engine's clock, not one of its own. This is the fifth frame,
  // about 0.17 s, so its release at 0.2 s is still to come.
  RunScripted(release, 1);
  EXPECT_EQ(joystick->Direction(), engine::Vector2(1, 0));
  // Runs frames six to eight, and the sixth reaches 0.2 s. The release lets go of a press that the
  // other script made.
  RunScripted(release, 3);
  EXPECT_FALSE(joystick->IsHeld());
  RunScripted(release, 1);
  // The axes set while the pointer held the stick were kept, and they apply once it is free.
  EXPECT_EQ(joystick->Direction(), engine::Vector2(0, -1));
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

// The steps are all due in the first frame, and the journal shows one warning for each that fails,
// in script order. The click at the end proves that none of them stopped the script.
TEST_F(ScriptedInputTest, AMissingTargetIsAWarningAndTheScriptGoesOn) {
  ScriptedInput input = Play(R"({"at": 0, "click": "Canvas/Sell"}, {"at": 0, "click": "Canvas/Music"},
              {"at": 0, "slider": "Canvas/Buy", "value": 1}, {"at": 0, "press": "Canvas"},
              {"at": 0, "release": "Nowhere"}, {"at": 0, "click": "Canvas/Buy"})");
  RunScripted(input, 1);
  EXPECT_THAT(TakeJournal(),
              ElementsAre(HasSubstr("no object \"Canvas/Sell\""), HasSubstr("\"Canvas/Music\" has no button"),
                          HasSubstr("\"Canvas/Buy\" has no slider"), HasSubstr("\"Canvas\" has no element rect"),
                          HasSubstr("no object \"Nowhere\""), "click"));
}

// A hidden control is still found by its path, so the warning says hidden and not that there is no
// such object.
TEST_F(ScriptedInputTest, AHiddenControlIsAWarningAndLeftAlone) {
  button->Object().SetActive(false);
  slider->Object().SetActive(false);
  const float before = slider->Value();
  ScriptedInput input = Play(R"({"at": 0, "click": "Canvas/Buy"}, {"at": 0, "slider": "Canvas/Music", "value": 0.5})");
  RunScripted(input, 1);
  // No finger reaches a hidden control, so no step does.
  EXPECT_THAT(TakeJournal(),
              ElementsAre(HasSubstr("\"Canvas/Buy\" is hidden"), HasSubstr("\"Canvas/Music\" is hidden")));
  // The slider already stood at this value before the step asked for 0.5, and no change was
  // journalled either.
  EXPECT_EQ(slider->Value(), before);
}

}  // namespace
}  // namespace runner::testing
