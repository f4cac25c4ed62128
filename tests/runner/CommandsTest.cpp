/*
 * The command line is tested from its parts up to whole runs. First come the parsers for numbers,
 * seconds and seeds and the check of a run's length, then the describe, check and sim commands,
 * called as functions with string streams for their output. The sim tests write a small stage and
 * an input script to a folder, run them, and compare exit codes, messages and the trace. Exit
 * codes matter throughout: kExitUsage is for a badly put request, kExitBroken for input or output
 * that fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

#include "content/StageTestSupport.h"
#include "runner/Commands.h"
#include "runner/HeadlessRun.h"

namespace runner::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A small interface stage: a popup that starts hidden, a button and a slider.
constexpr const char* kStage = R"({"stage": 1, "objects": [
  {"name": "Player", "tag": "Player", "position": [1, 0, 2]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Popup", "popup": true, "active": false, "components": [{"type": "ElementRect"}]},
    {"name": "Buy", "components": [{"type": "ElementRect"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Music", "components": [{"type": "ElementRect"}, {"type": "Image"}, {"type": "Slider"}]}]}]})";

// The steps end at 2.5 s, so a run of 3 s plays them all. The click on "Canvas/Gone" names no
// object of the stage on purpose: it must give a warning in the trace and not end the run.
constexpr const char* kScript = R"({"script": 1, "steps": [{"at": 0.5, "click": "Canvas/Buy"},
  {"at": 1, "slider": "Canvas/Music", "value": 0.5}, {"at": 1.5, "click": "Canvas/Gone"},
  {"at": 2, "press": [540, 960]}, {"at": 2.5, "release": true}]})";

// Reads in binary so that traces are compared byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Refuses every byte, as standard output does when it leads to a full disk.
class FullBuffer : public std::streambuf {
 protected:
  // No buffer is set, so each character written comes here. The end-of-file result makes the
  // stream writing to it go bad on the first byte.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

// The whole text must be a number or one division of two numbers. A trailing unit, a missing
// divisor, a second slash and a divisor of zero are refused, not read in part.
TEST(Commands, SecondsAreANumberOrAFraction) {
  struct Case {
    const char* text;
    std::optional<double> seconds;
  };
  const Case cases[] = {{"0.05", 0.05},        {"1/30", 1.0 / 30.0},   {"2", 2.0},
                        {"1/0", std::nullopt}, {"", std::nullopt},     {"abc", std::nullopt},
                        {"1/", std::nullopt},  {"0.1s", std::nullopt}, {"1/2/3", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseSeconds(c.text), c.seconds) << c.text;
}

// The refused forms include ones the C library's strtod accepts, such as hexadecimal, "inf",
// "nan", a leading space and a plus sign. A digit is needed beside the point and after the
// exponent's "e".
TEST(Commands, EveryNumberOfTheCommandLineIsDecimal) {
  struct Case {
    const char* text;
    std::optional<double> number;
  };
  // As a seed is: "0x10" is no more sixteen here than there.
  const Case cases[] = {{"16", 16.0},           {"-2.5", -2.5},          {".5", 0.5},
                        {"1.", 1.0},            {"1e3", 1000.0},         {"2E-1", 0.2},
                        {"0x10", std::nullopt}, {"0X1p4", std::nullopt}, {"inf", std::nullopt},
                        {"nan", std::nullopt},  {"+1", std::nullopt},    {" 1", std::nullopt},
                        {"1 ", std::nullopt},   {".", std::nullopt},     {"1e", std::nullopt},
                        {"-", std::nullopt},    {"1e+", std::nullopt},   {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.number) << c.text;
  // Seconds follow the same rule on both sides of the slash.
  EXPECT_EQ(ParseSeconds("0x10"), std::nullopt);
  EXPECT_EQ(ParseSeconds("1/0x10"), std::nullopt);
}

// The largest seed is 2^64 - 1 = 18446744073709551615; one more is refused. Leading zeros are
// allowed and change nothing, so "010" is ten.
TEST(Commands, SeedsAreDecimalWholeNumbersThatFit) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> seed;
  };
  // A seed too big must not quietly become the largest one, nor "010" octal.
  const Case cases[] = {{"0", 0u},
                        {"010", 10u},
                        {"18446744073709551615", 18446744073709551615u},
                        {"18446744073709551616", std::nullopt},
                        {"99999999999999999999999", std::nullopt},
                        {"-1", std::nullopt},
                        {"+1", std::nullopt},
                        {"0x10", std::nullopt},
                        {"", std::nullopt},
                        {" 1", std::nullopt},
                        {"1.5", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseSeed(c.text), c.seed) << c.text;
}

// CheckRunLength returns a problem, or nothing if the length is sound. Zero seconds is sound, a
// frame time of zero is not.
TEST(Commands, RunLengthMustBeFiniteAndFramesCoverIt) {
  struct Case {
    double seconds;
    double frameTime;
    bool sound;
  };
  // 1e-60 is above zero as a double but becomes zero as a float, the type FramesFor is given. The
  // last case is finite in both values but asks for 1e12 frames.
  const Case cases[] = {{10, 1.0 / 30.0, true},     {0, 0.1, true},         {10, 0, false},
                        {10, -0.1, false},          {10, kInfinity, false}, {10, std::nan(""), false},
                        {10, 1e-60, false},         {-1, 0.1, false},       {kInfinity, 0.1, false},
                        {std::nan(""), 0.1, false}, {1e9, 1e-3, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(!CheckRunLength(c.seconds, c.frameTime).has_value(), c.sound) << c.seconds << " " << c.frameTime;
  }
  // A part of a frame counts as a whole one: 1 / 0.4 = 2.5 gives 3. Float error must not add a
  // frame, though. 0.02f is slightly below 0.02, so 60 / 0.02f comes out just over 3000, and plain
  // rounding up would give 3001.
  EXPECT_EQ(FramesFor(10, 1.0f / 30.0f), 300u);
  EXPECT_EQ(FramesFor(1, 0.4f), 3u);
  EXPECT_EQ(FramesFor(60, 0.02f), 3000u);
  EXPECT_EQ(FramesFor(3600, 1.0f / 60.0f), 216000u);
  EXPECT_EQ(FramesFor(0, 0.1f), 0u);
}

// Usage is judged before the stage is read, so the stage named in these requests does not have to
// exist.
TEST(Commands, BadUsageOfSimIsExitCodeTwo) {
  struct Case {
    std::string frameTime;
    double seconds;
    double poseInterval;
    std::string filter;
    std::optional<std::string> configDir;
  };
  // Each case spoils one field and leaves the rest sound, so the exit code can be put down to that
  // field. An empty settings folder is not the same as none given: the first is an error, the
  // second is what the other cases use.
  const Case cases[] = {{"0", 1, 1, "all", std::nullopt},
                        {"fast", 1, 1, "all", std::nullopt},
                        {"1/30", -1, 1, "all", std::nullopt},
                        {"1/30", 1, -1, "all", std::nullopt},
                        {"1/30", 1, 1, "tag:", std::nullopt},
                        {"1/30", 1, 1, "all", ""}};
  for (const Case& c : cases) {
    SimRequest request;
    request.stageFile = "stages/none.json";
    request.frameTime = c.frameTime;
    request.seconds = c.seconds;
    request.poseInterval = c.poseInterval;
    request.objectFilters = {c.filter};
    request.configDir = c.configDir;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(SimCommand(request, out, errors), kExitUsage) << c.frameTime << " " << c.filter;
    EXPECT_THAT(errors.str(), HasSubstr("gleaner sim: "));
  }
  // An output with no name is bad usage, whichever output it is.
  for (const bool trace : {true, false}) {
    // One output is set to an empty name and the other keeps its default, so both are tried on
    // their own.
    SimRequest request;
    request.stageFile = "stages/none.json";
    (trace ? request.traceFile : request.reportFile) = "";
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(SimCommand(request, out, errors), kExitUsage) << trace;
    EXPECT_THAT(errors.str(), HasSubstr(": expected a file name, got an empty one"));
  }
}

// FinishOutput is given the command's exit code and its output stream, and returns the code to
// exit with. A full disk turns success into kExitBroken; a code that already tells of a failure is
// passed on unchanged.
TEST(Commands, OutputThatCannotBeWrittenFailsACommandThatSucceeded) {
  struct Case {
    int code;
    bool full;
    int finished;
  };
  // A command that failed has said why already; a second sentence would only
  // bury it.
  const Case cases[] = {{0, false, 0}, {0, true, kExitBroken}, {kExitUsage, true, kExitUsage}};
  for (const Case& c : cases) {
    FullBuffer full;
    std::ostringstream written;
    // The two branches have different pointer types, so the cast to their common base is needed
    // for the conditional to compile.
    std::ostream out(c.full ? static_cast<std::streambuf*>(&full) : written.rdbuf());
    // The write must come before FinishOutput, because the full buffer's stream goes bad only once
    // something is written to it.
    out << "gleaner 0.1.0\n";
    std::ostringstream errors;
    EXPECT_EQ(FinishOutput(c.code, out, errors), c.finished) << c.code << " " << c.full;
    const bool told = errors.str().find("standard output") != std::string::npos;
    // The message about standard output is expected in the second case alone, where the command
    // succeeded and its output was lost.
    EXPECT_EQ(told, c.full && c.code == 0) << errors.str();
  }
}

// With a name, one component type is described; without one, the whole list is.
TEST(Commands, DescribeListsFieldsAndOperations) {
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_EQ(DescribeCommand(std::string("Slider"), out, errors), 0);
  EXPECT_THAT(out.str(), HasSubstr("Slider\n"));
  EXPECT_THAT(out.str(),
              HasSubstr("  maxValue: float = 1.0, between -1000000.0 and 1000000.0, traced as \"maxValue\"\n"));
  EXPECT_THAT(out.str(), HasSubstr("  SetValue(float)\n"));
  std::ostringstream all;
  EXPECT_EQ(DescribeCommand(std::nullopt, all, errors), 0);
  // The newline in front makes sure the name starts a line of its own and is not the end of a
  // longer type name.
  EXPECT_THAT(all.str(), HasSubstr("\nButton\n"));
  EXPECT_THAT(all.str(), HasSubstr("  Click()\n"));
  // Whole-number fields, records' members among them, show whole bounds.
  EXPECT_THAT(all.str(), HasSubstr("  goldAmount: int = 30, between 0 and 1000000\n"));
  EXPECT_THAT(all.str(), HasSubstr("    size: int = 0, between 0 and 2000\n"));
  // Both successful calls share this error stream, so it is checked before the misspelt name below
  // writes to it.
  EXPECT_THAT(errors.str(), IsEmpty());
  EXPECT_EQ(DescribeCommand(std::string("Slidr"), out, errors), kExitBroken);
  EXPECT_THAT(errors.str(), HasSubstr("unknown component type \"Slidr\""));
}

TEST(Commands, CheckPrintsEveryProblemOfEachBrokenFixture) {
  const std::filesystem::path fixtures = content::testing::SourceRoot() / "tests/content/fixtures";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
    // Takes JSON files whose name starts with "broken" and passes over the rest of the folder,
    // sound fixtures included.
    if (entry.path().extension() != ".json" || !entry.path().stem().string().starts_with("broken")) continue;
    std::ostringstream out;
    EXPECT_EQ(CheckCommand(entry.path().string(), out), kExitBroken) << entry.path();
    EXPECT_THAT(out.str(), HasSubstr(entry.path().string() + ": ")) << entry.path();
    EXPECT_THAT(out.str(), Not(HasSubstr(": ok"))) << entry.path();
    ++checked;
  }
  // Without this count the test would pass if the folder held no broken fixture, since the loop
  // would have checked nothing.
  EXPECT_GT(checked, 0);
}

// Gives each test a folder of its own with the stage and the script in it. Traces and settings go
// there too, so tests do not meet each other's files.
class SimTest : public ::testing::Test {
 protected:
  SimTest() {
    stage = folder.Write("shop.json", kStage);
    script = folder.Write("script.json", kScript);
  }

  // The trace of a run of `request` (a trace file in the folder).
  std::string Traced(SimRequest request, const std::string& name) {
    // The request is a copy, so the caller can use the same one again with another trace name. The
    // run must exit with 0 before its trace is worth reading.
    request.traceFile = (folder.Path() / name).string();
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(SimCommand(request, out, errors), 0) << out.str() << errors.str();
    return ReadAll(*request.traceFile);
  }

  // A run of the folder's shop stage, loaded.
  std::unique_ptr<HeadlessRun> Start(RunSettings settings) {
    // LoadStage takes a name, not a path: "shop" is looked up in this folder and finds the
    // shop.json the constructor wrote. The caller keeps the run and so decides when it is
    // destroyed.
    settings.stagesFolder = folder.Path();
    auto run = std::make_unique<HeadlessRun>(std::move(settings));
    // EXPECT and not ASSERT, since an ASSERT returns without a value and so does not compile in a
    // function that returns one.
    EXPECT_TRUE(run->LoadStage("shop"));
    return run;
  }

  content::testing::StageFolder folder;
  std::filesystem::path stage;
  std::filesystem::path script;
};

TEST_F(SimTest, AScriptedRunTracesTheSameTwice) {
  SimRequest request;
  request.stageFile = stage.string();
  request.seconds = 3;
  request.scriptFile = script.string();
  const std::string first = Traced(request, "first.jsonl");
  // Equal traces mean that nothing in them depends on the clock, on addresses or on the file's
  // name.
  EXPECT_EQ(first, Traced(request, "second.jsonl"));
  EXPECT_THAT(first, HasSubstr(R"({"t":0.0,"frame":0,"event":"stage","name":"shop"})"));
  EXPECT_THAT(
      first,
      HasSubstr(R"("event":"log","level":"warning","text":"input script: no object \"Canvas/Gone\" to click"})"));
  // With the default frame time, 3 seconds make 90 frames, and the end line is stamped with the
  // full length.
  EXPECT_THAT(first, HasSubstr(R"({"t":3.0,"frame":90,"event":"end","seconds":3.0,"frames":90,"stageEnded":false})"));
}

// One request is used for the whole test and spoiled in turn by a broken script, a broken stage
// and a missing stage file.
TEST_F(SimTest, TheSummaryFollowsTheTraceAndBrokenInputIsExitCodeOne) {
  SimRequest request;
  request.stageFile = stage.string();
  request.seconds = 1;
  request.summary = true;
  // A dash sends the trace to the output stream instead of a file.
  request.traceFile = "-";
  std::ostringstream out;
  std::ostringstream errors;
  ASSERT_EQ(SimCommand(request, out, errors), 0);
  // The trace keeps standard output to itself; the summary goes beside it.
  EXPECT_THAT(out.str(), HasSubstr(R"("event":"end")"));
  EXPECT_THAT(errors.str(), HasSubstr("30 frames"));
  EXPECT_THAT(errors.str(), HasSubstr("stage ended: no"));

  request.scriptFile = folder.Write("broken.json", R"({"script": 1, "steps": [{"at": 1}]})").string();
  std::ostringstream broken;
  EXPECT_EQ(SimCommand(request, broken, errors), kExitBroken);
  // Problems in the input are printed to the output stream, with file and place in it, unlike the
  // usage errors, which go to the error stream.
  EXPECT_THAT(broken.str(), HasSubstr("broken.json: /steps/0: expected one action"));
  // The broken script is taken out first; otherwise its problem could be what fails the run and
  // not the stage's.
  request.scriptFile.reset();
  request.stageFile = folder.Write("bad.json", R"({"stage": 2})").string();
  std::ostringstream badStage;
  EXPECT_EQ(SimCommand(request, badStage, errors), kExitBroken);
  EXPECT_THAT(badStage.str(), HasSubstr("bad.json: /stage: "));
  request.stageFile = (folder.Path() / "not a stage.txt").string();
  EXPECT_EQ(SimCommand(request, badStage, errors), kExitBroken);
}

// The failure is tried both ways: through a device file that refuses writes, opened by name, and
// through the output stream when the trace is "-". The messages differ, since the second has no
// path to name.
TEST_F(SimTest, ATraceThatCannotBeWrittenIsExitCodeOne) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  struct Case {
    std::string trace;
    std::string message;
  };
  const Case cases[] = {{"/dev/full", "/dev/full: writing the trace failed"},
                        {"-", "writing the trace to standard output failed"}};
  for (const Case& c : cases) {
    SimRequest request;
    request.stageFile = stage.string();
    request.seconds = 10;
    request.traceFile = c.trace;
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream errors;
    EXPECT_EQ(SimCommand(request, out, errors), kExitBroken) << c.trace;
    EXPECT_THAT(errors.str(), HasSubstr(c.message));
  }
}

// Three frames of 1000 s each end at 16:40, 33:20 and 50:00. A frame that passes many minutes
// gives one line, for the last whole minute reached, and not a line for each minute skipped. The
// stage holds no game, hence the text.
TEST_F(SimTest, TheProgressLineCountsEveryMinuteALongFramePasses) {
  SimRequest request;
  request.stageFile = stage.string();
  request.autoplay = true;
  request.frameTime = "1000";
  request.seconds = 3000;
  std::ostringstream out;
  std::ostringstream errors;
  ASSERT_EQ(SimCommand(request, out, errors), 0) << errors.str();
  EXPECT_EQ(errors.str(), "16:00  no game state\n33:00  no game state\n50:00  no game state\n");
}

// Opening a named pipe for writing blocks until something opens it to read. The command has to
// recognise the pipe and refuse it first, or this test would hang.
TEST_F(SimTest, ATraceToAPipeThatNothingReadsIsRefusedAtOnce) {
  const std::filesystem::path pipe = folder.Path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  SimRequest request;
  request.stageFile = stage.string();
  request.traceFile = pipe.string();
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_EQ(SimCommand(request, out, errors), kExitBroken);
  EXPECT_THAT(errors.str(), HasSubstr(pipe.string() + ": the trace cannot be written there: a named pipe"));
  // The refusal must also leave the pipe as it was, not replace it with a plain file.
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

// Opening an output empties the file, so a name that leads to an input must be caught first.
// Comparing text is not enough: the cases reach the same file through "..", "." and a symbolic
// link. Two outputs that share one file are refused too.
TEST_F(SimTest, AnOutputThatNamesWhatTheRunReadsIsRefusedBeforeAnythingIsWritten) {
  const std::string stageText = ReadAll(stage);
  const std::string scriptText = ReadAll(script);
  std::filesystem::create_symlink(stage, folder.Path() / "link.json");
  std::filesystem::create_directory(folder.Path() / "sub");
  struct Case {
    std::optional<std::string> trace;
    std::optional<std::string> report;
    const char* message;
  };
  const std::string dir = folder.Path().string();
  // The message names the role of the file that would be lost, so a clash with the stage, the
  // script and the trace each read differently.
  const Case cases[] = {
      {stage.string(), std::nullopt, ": is the stage ("},
      {dir + "/sub/../shop.json", std::nullopt, ": is the stage ("},
      {dir + "/link.json", std::nullopt, ": is the stage ("},
      {std::nullopt, dir + "/./script.json", ": is the input script ("},
      {std::nullopt, dir + "/link.json", ": is the stage ("},
      {dir + "/trace.jsonl", dir + "/trace.jsonl", ": is the trace ("},
  };
  for (const Case& c : cases) {
    // The trace is there already, as a run before left it.
    std::ofstream(folder.Path() / "trace.jsonl") << "kept";
    SimRequest request;
    request.stageFile = stage.string();
    request.scriptFile = script.string();
    request.traceFile = c.trace;
    request.reportFile = c.report;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(SimCommand(request, out, errors), kExitUsage) << c.message;
    EXPECT_THAT(errors.str(), HasSubstr(c.message));
    EXPECT_THAT(errors.str(), HasSubstr("would destroy it"));
    // The stage, the script and the earlier trace must keep their contents. The last case matters
    // most for the trace: its name is fine by itself, and it must not be emptied before the
    // report's name is compared with it.
    EXPECT_EQ(ReadAll(stage), stageText);
    EXPECT_EQ(ReadAll(script), scriptText);
    EXPECT_EQ(ReadAll(folder.Path() / "trace.jsonl"), "kept");
  }
}

// An hour of game time would be tens of thousands of frames. Once the trace has failed the rest is
// wasted work, so the run may finish one frame at most.
TEST_F(SimTest, ARunStopsOnceItsTraceCannotBeWritten) {
  FullBuffer full;
  std::ostream out(&full);
  RunSettings settings;
  settings.seconds = 3600;
  // The run keeps a pointer to the stream, so the stream and its buffer are declared first and
  // outlive the run, which lasts until the end of the statement that starts it.
  settings.traceOut = &out;
  const RunSummary summary = Start(std::move(settings))->Run();
  EXPECT_FALSE(summary.traceWritten);
  EXPECT_LE(summary.frames, 1u);
}

// Settings kept in a folder, as the game keeps them between sessions.
class SettingsTest : public SimTest {
 protected:
  std::unique_ptr<HeadlessRun> RunIn(const std::filesystem::path& configDir) {
    RunSettings settings;
    settings.seconds = 0.5;
    settings.configDir = configDir;
    return Start(std::move(settings));
  }

  // Derived from the base class's folder, which is constructed before this member. The path is
  // merely named, not created, so saving has to make the folder.
  std::filesystem::path configDir = folder.Path() / "settings";
};

// Goes through a full round: change, save at the end of the run, read by a new engine. 0.25 is
// exact in binary, so it can be compared with plain equality after being written as text.
TEST_F(SettingsTest, ASettingChangedInARunIsInItsFolderAndTheNextRunReadsIt) {
  std::unique_ptr<HeadlessRun> first = RunIn(configDir);
  first->GetEngine().GetPreferences().SetFloat("musicVolume", 0.25f);
  EXPECT_TRUE(first->Run().settingsSaved);
  EXPECT_THAT(ReadAll(configDir / "preferences.json"), HasSubstr(R"("musicVolume": 0.25)"));
  // The first run is destroyed before the second starts, so the value can reach the second only
  // through the file.
  first.reset();
  const std::unique_ptr<HeadlessRun> second = RunIn(configDir);
  EXPECT_EQ(second->GetEngine().GetPreferences().GetFloat("musicVolume"), 0.25f);
}

TEST_F(SettingsTest, SettingsThatCannotBeSavedAreReported) {
  // A folder that cannot be made: a file stands where it would go.
  const std::filesystem::path blocked = folder.Write("blocked", "") / "settings";
  std::unique_ptr<HeadlessRun> run = RunIn(blocked);
  // A setting has to change, since settings left as they were are not written and there would be
  // no save to fail.
  run->GetEngine().GetPreferences().SetInt("vibration", 0);
  EXPECT_FALSE(run->Run().settingsSaved);
}

// Whether the settings file was read shows in the warning it causes, since its text is not valid
// JSON. A broken settings file is no reason to fail: both runs must exit with 0.
TEST_F(SettingsTest, SimReadsSettingsFromTheFolderOnlyWhenGivenOneAndLeavesThemIfUnchanged) {
  std::filesystem::create_directories(configDir);
  std::ofstream(configDir / "preferences.json") << "not json";
  SimRequest request;
  request.stageFile = stage.string();
  request.seconds = 0.1;
  // The settings are read as the engine starts, before a trace is there to
  // take the warning; it goes to standard error.
  const auto warnings = [&request] {
    // The request is captured by reference, so the second call sees the folder set between the
    // two.
    std::ostringstream out;
    std::ostringstream errors;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SimCommand(request, out, errors), 0) << errors.str();
    return ::testing::internal::GetCapturedStderr();
  };
  EXPECT_THAT(warnings(), Not(HasSubstr("preferences")));
  request.configDir = configDir.string();
  EXPECT_THAT(warnings(), HasSubstr("preferences"));
  // No setting changed in the run, so the unreadable file must still hold its old text and not be
  // replaced by defaults.
  EXPECT_EQ(ReadAll(configDir / "preferences.json"), "not json");
}

// The popup is shown and hidden again before the first frame. Both changes must be in the trace,
// in order and one right after the other, which a look at the popup's state once per frame would
// miss.
TEST_F(SimTest, PopupsOfAStageFileAreTraced) {
  std::ostringstream out;
  RunSettings settings;
  settings.seconds = 0.1;
  settings.traceOut = &out;
  const std::unique_ptr<HeadlessRun> run = Start(std::move(settings));
  engine::SceneObject* popup = run->GetEngine().GetScene().FindByPath("Canvas/Popup");
  ASSERT_NE(popup, nullptr);
  popup->SetActive(true);
  popup->SetActive(false);
  run->Run();
  EXPECT_THAT(out.str(), HasSubstr(R"({"t":0.0,"frame":0,"event":"popup","path":"Canvas/Popup","shown":true}
{"t":0.0,"frame":0,"event":"popup","path":"Canvas/Popup","shown":false})"));
}

// Checks and runs a stage from the source tree instead of one made for the test, with a script
// that steers the joystick forward, then sideways, then lets it rest.
TEST(Commands, TheTestStageChecksAndSimulatesTheSameTwice) {
  const std::filesystem::path root = content::testing::SourceRoot();
  const std::filesystem::path stage = root / "stages/test.json";
  if (!std::filesystem::exists(stage)) GTEST_SKIP() << "stages/test.json is not there yet";
  std::ostringstream out;
  ASSERT_EQ(CheckCommand(stage.string(), out), 0) << out.str();
  content::testing::StageFolder folder;
  SimRequest request;
  request.stageFile = stage.string();
  request.seconds = 10;
  request.scriptFile = folder
                           .Write("script.json", R"({"script": 1, "steps": [{"at": 0.5, "joystick": [0, 1]},
      {"at": 3, "joystick": [1, 0]}, {"at": 6, "joystick": [0, 0]}]})")
                           .string();
  std::string traces[2];
  for (std::string& trace : traces) {
    // Both runs write to the same file, so each trace is read into memory before the next run
    // replaces it.
    request.traceFile = (folder.Path() / "trace.jsonl").string();
    std::ostringstream errors;
    ASSERT_EQ(SimCommand(request, out, errors), 0) << errors.str();
    trace = ReadAll(*request.traceFile);
  }
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_THAT(traces[0], HasSubstr(R"("event":"stage","name":"test")"));
}

}  // namespace
}  // namespace runner::testing
