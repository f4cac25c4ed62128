/*
 * Plays recorded walks through two stages without a display and checks what is told about them:
 * the timeline, the text summary and the SVG report. The timeline and summary tests share one run
 * of each stage, kept in a RoadRun, because playing takes long. The report tests instead go
 * through SimCommand into a folder of their own, and judge exit codes, messages and the files left
 * behind. A few tests use hand-made input for cases that the walks do not reach.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/StageTestSupport.h"
#include "runner/Commands.h"
#include "runner/HeadlessRun.h"
#include "runner/MilestoneText.h"
#include "runner/ReportSvg.h"
#include "runner/Summary.h"

namespace runner::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Reads in binary so that two reports can be compared byte for byte. A file that does not open
// reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Why a text is not well-formed XML as far as tags and entities go, or
// nothing: every tag closed in order, nothing after the root, every '&' an
// entity.
std::optional<std::string> XmlProblem(const std::string& text) {
  // Names of the elements still open, the innermost last.
  std::vector<std::string> open;
  bool rootClosed = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '&') {
      const std::size_t semicolon = text.find(';', at);
      // Without a semicolon the entity is taken as the lone '&', which then fails the check below.
      const std::string entity = text.substr(at, semicolon == std::string::npos ? 1 : semicolon - at + 1);
      if (entity != "&amp;" && entity != "&lt;" && entity != "&gt;" && entity != "&quot;") return "bare " + entity;
    }
    if (text[at] != '<') continue;
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) return "a tag never ends";
    const std::string tag = text.substr(at + 1, end - at - 1);
    // Moves to the tag's '>', so the loop goes on with the character after it.
    at = end;
    // An XML declaration neither opens nor closes an element.
    if (tag.starts_with("?")) continue;
    if (rootClosed) return "something after the root: <" + tag + ">";
    if (tag.starts_with("/")) {
      if (open.empty() || open.back() != tag.substr(1)) return "</" + tag.substr(1) + "> closes nothing open";
      open.pop_back();
      // Closing the outermost element ends the document, so in <a><b/></a><c/> the last tag is
      // reported as coming after the root.
      rootClosed = open.empty();
      continue;
    }
    // The search ran on to a later tag's '>', which means this tag lacks its own.
    if (tag.find('<') != std::string::npos) return "a '<' inside <" + tag + ">";
    // Only the name is kept, as the closing tag has no attributes: <g fill="red"> is stored as g.
    // A tag that closes itself is not stored.
    if (!tag.ends_with("/")) open.push_back(tag.substr(0, tag.find_first_of(" \n")));
  }
  if (!open.empty()) return "<" + open.back() + "> is never closed";
  if (!rootClosed) return "no root";
  return std::nullopt;
}

// Holds its own copies, since the HeadlessRun they are read from ends with PlayRoad.
struct RoadRun {
  std::vector<TimelineSample> samples;
  std::vector<Milestone> milestones;
  RunSummary summary;
};

// A road of the repository's stages under its script, played once for every
// test that reads it.
RoadRun PlayRoad(const std::string& stage, const std::string& script, double seconds) {
  const std::filesystem::path root = content::testing::SourceRoot();
  RunSettings settings;
  settings.seconds = seconds;
  settings.stagesFolder = root / "stages";
  InputScriptResult read = ReadInputScript((root / "stages/scripts" / script).string());
  EXPECT_THAT(read.errors, IsEmpty());
  settings.script = std::move(read.script);
  // The settings are moved into the run, so the script and the stages folder have to be set before
  // this. The stage is loaded next, then run, and the timeline is read last.
  HeadlessRun run(std::move(settings));
  EXPECT_TRUE(run.LoadStage(stage));
  RoadRun road;
  road.summary = run.Run();
  road.samples = run.GetTimeline().Samples();
  road.milestones = run.GetTimeline().Milestones();
  return road;
}

// The static is filled by the first caller and shared by later ones. It is const, so no test can
// change what another reads.
const RoadRun& FlowRoad() {
  static const RoadRun road = PlayRoad("flow", "flow-walk.json", 45);
  return road;
}

// Long enough for the bag purchase at 2:29.5, about 149.5 s.
const RoadRun& TradeRoad() {
  static const RoadRun road = PlayRoad("trade", "trade-walk.json", 155);
  return road;
}

std::vector<std::string> EventsOf(const std::vector<Milestone>& milestones) {
  std::vector<std::string> events;
  for (const Milestone& milestone : milestones) events.push_back(milestone.entry.event);
  return events;
}

// Returns the first match, which is the earliest one in a list kept in time order, or null. The
// pointer leads into the caller's list and lasts only as long as that does.
const Milestone* Find(const std::vector<Milestone>& milestones, const std::string& event) {
  for (const Milestone& milestone : milestones) {
    if (milestone.entry.event == event) return &milestone;
  }
  return nullptr;
}

// A missing field fails the test and hands back false, so a comparison with a number or a name
// fails as well instead of passing by chance.
engine::JournalEntry::Value FieldOf(const Milestone& milestone, const std::string& key) {
  for (const auto& [name, value] : milestone.entry.fields) {
    if (name == key) return value;
  }
  ADD_FAILURE() << milestone.entry.event << " has no field " << key;
  return false;
}

// The samples at or after `from`.
std::vector<TimelineSample> SamplesFrom(const std::vector<TimelineSample>& samples, double from) {
  std::vector<TimelineSample> after;
  for (const TimelineSample& sample : samples) {
    // Includes a sample at exactly this time, so the one taken at a milestone comes first in the
    // result.
    if (sample.time >= from) after.push_back(sample);
  }
  return after;
}

TEST(RunTimeline, TheFlowRoadsMilestonesComeInOrderAndTheReloadedStageIsSampled) {
  const RoadRun& road = FlowRoad();
  const std::vector<Milestone>& milestones = road.milestones;
  EXPECT_THAT(EventsOf(milestones), ElementsAre("weapon", "bridge", "moneybag", "chest", "key", "stageEnd", "stage"));
  // Milestones here must be strictly apart, while samples further down may share a time, as a
  // milestone can fall on a half second.
  for (std::size_t i = 1; i < milestones.size(); ++i) EXPECT_GT(milestones[i].time, milestones[i - 1].time) << i;
  // Ends the test if any are missing, because the checks below index up to 6.
  ASSERT_EQ(milestones.size(), 7u);
  EXPECT_NEAR(milestones[0].time, 11.1, 0.1);
  EXPECT_NEAR(milestones[5].time, 36.2, 0.1);
  EXPECT_EQ(FieldOf(milestones[0], "level"), engine::JournalEntry::Value(1));
  EXPECT_EQ(FieldOf(milestones[1], "name"), engine::JournalEntry::Value(std::string("Bridge Zone")));
  EXPECT_EQ(FieldOf(milestones[2], "gold"), engine::JournalEntry::Value(30));
  EXPECT_EQ(FieldOf(milestones[3], "gold"), engine::JournalEntry::Value(30));
  EXPECT_EQ(FieldOf(milestones[6], "name"), engine::JournalEntry::Value(std::string("flow")));

  // Every half second and at each milestone, in time order, to the end.
  const std::vector<TimelineSample>& samples = road.samples;
  // 45 seconds at two samples a second make 90, before the extra ones at milestones.
  ASSERT_GE(samples.size(), 90u);
  for (std::size_t i = 1; i < samples.size(); ++i) EXPECT_GE(samples[i].time, samples[i - 1].time) << i;
  EXPECT_GT(samples.back().time, 44.5);
  const std::vector<TimelineSample> beforeReload = SamplesFrom(samples, milestones[5].time);
  ASSERT_FALSE(beforeReload.empty());
  // The moneybag's 30 and the chest's 30, still held when the stage ends.
  EXPECT_EQ(beforeReload.front().gold, 60);
  EXPECT_EQ(beforeReload.front().weaponLevel, 1);
  // The stage loaded again has a game state of its own, sampled from then on.
  const std::vector<TimelineSample> afterReload = SamplesFrom(samples, milestones[6].time);
  ASSERT_GE(afterReload.size(), 5u);
  // Gold and weapon level are back to 0 from 60 and 1, so nothing is carried over the reload.
  EXPECT_EQ(afterReload.back().gold, 0);
  EXPECT_EQ(afterReload.back().weaponLevel, 0);
  EXPECT_EQ(afterReload.back().bagCapacity, 40);
  EXPECT_FLOAT_EQ(afterReload.back().walkSpeed, 3.0f);
}

TEST(RunTimeline, TheTradeRoadsSalesPayWhatTheGoldShowsAndTheBagLevelIsBought) {
  const RoadRun& road = TradeRoad();
  const std::vector<Milestone>& milestones = road.milestones;
  const Milestone* unlock = Find(milestones, "unlock");
  const Milestone* firstSale = Find(milestones, "sale");
  const Milestone* buff = Find(milestones, "buffStart");
  const Milestone* purchase = Find(milestones, "purchase");
  // The pointers are followed from here on, so a missing event has to end the test.
  ASSERT_TRUE(unlock && firstSale && buff && purchase);
  EXPECT_LT(unlock->time, firstSale->time) << "the zone sells once its price is paid";
  EXPECT_EQ(FieldOf(*firstSale, "gold"), engine::JournalEntry::Value(40));
  EXPECT_EQ(FieldOf(*purchase, "upgrade"), engine::JournalEntry::Value(std::string("bag")));
  EXPECT_EQ(FieldOf(*purchase, "level"), engine::JournalEntry::Value(1));
  EXPECT_EQ(FieldOf(*purchase, "cost"), engine::JournalEntry::Value(50));
  EXPECT_LT(buff->time, purchase->time);

  // Adds up the sales from the milestones to compare with the purse in the samples, two records
  // that must agree.
  int paid = 0;
  int sales = 0;
  for (const Milestone& milestone : milestones) {
    if (milestone.entry.event != "sale") continue;
    ++sales;
    paid += std::get<int>(FieldOf(milestone, "gold"));
  }
  EXPECT_GE(sales, 2);
  ASSERT_FALSE(road.samples.empty());
  // The 50 is the price of the bag. This run sells for 93 in all, as the summary test shows, so 43
  // is left.
  EXPECT_EQ(road.samples.back().gold, paid - 50);
  EXPECT_EQ(road.samples.back().bagLevel, 1);
  EXPECT_EQ(road.samples.back().bagCapacity, 70);
  // The buff's ten seconds show in the samples.
  int buffed = 0;
  for (const TimelineSample& sample : road.samples) buffed += sample.buffOn ? 1 : 0;
  // Ten seconds at two samples a second give 20. The margin covers extra samples at milestones and
  // the ends of the buff.
  EXPECT_NEAR(buffed, 20, 2);
}

// Rounding comes before the split into minutes, so 599.96 becomes 600.0 and shows as 10:00.0, not
// 9:60.0. A time below zero shows as zero, and minutes run on without turning into hours.
TEST(RunSummary, ClockTimesCountEveryMinuteOfAnyRun) {
  struct Case {
    double seconds;
    bool withTenths;
    const char* shown;
  };
  // A run at a huge frame time passes more tenths than any integer holds.
  const Case cases[] = {{0, true, "0:00.0"},
                        {65.25, true, "1:05.3"},
                        {599.96, true, "10:00.0"},
                        {-1, true, "0:00.0"},
                        {6e18, true, "100000000000000000:00.0"},
                        {100.4, false, "1:40"},
                        {6e19, false, "1000000000000000000:00"}};
  for (const Case& c : cases) EXPECT_EQ(ClockTime(c.seconds, c.withTenths), c.shown) << c.seconds;
}

TEST(RunSummary, MilestonesFollowTheLinesBeforeAndSalesAreCounted) {
  // Uses the shared trade run, so the times below belong to that script and change with it or with
  // the stage.
  const std::string summary = FormatSummary(TradeRoad().summary);
  EXPECT_THAT(summary, HasSubstr("\nstage ended: no\nmilestones:\n"));
  EXPECT_THAT(summary, HasSubstr("  0:27.6  unlock Selling Zone\n"
                                 "  0:54.1  first sale (+40 gold)\n"
                                 "  1:13.7  buff\n"
                                 "  2:29.5  bag 1 for 50 gold\n"
                                 "  sales: 4, 93 gold\n"));

  // Hand-made milestones show the wording and the times: 3599.96 rounds up to 60:00.0, and 4000 is
  // 66 minutes and 40 seconds. An event with no wording of its own, such as lantern, is shown by
  // its name and its values, with true as yes.
  RunSummary made;
  made.stageEnded = true;
  made.milestones = {{62.04, {"weapon", {{"level", 2}}}},
                     {3599.96, {"stageEnd", {}}},
                     {4000, {"lantern", {{"lit", true}, {"glow", 0.5f}}}}};
  EXPECT_THAT(FormatSummary(made), HasSubstr("stage ended: yes\nmilestones:\n"
                                             "  1:02.0  weapon 2\n"
                                             "  60:00.0  stage end\n"
                                             "  66:40.0  lantern yes 0.5\n"));
  // A run without milestones says so on the same line instead of leaving an empty list.
  EXPECT_THAT(FormatSummary(RunSummary{}), HasSubstr("stage ended: no\nmilestones: none\n"));
}

class ReportTest : public ::testing::Test {
 protected:
  // The seed is text, and it shows up again in the report's title. Tests change single fields of
  // the returned request to make their own case.
  SimRequest FlowRequest(const std::string& report) const {
    SimRequest request;
    request.stageFile = (root / "stages/flow.json").string();
    request.scriptFile = (root / "stages/scripts/flow-walk.json").string();
    request.seconds = 45;
    request.seed = "7";
    request.reportFile = (folder.Path() / report).string();
    return request;
  }

  // Clears the errors first, so what a test reads afterwards belongs to the latest run alone. The
  // normal output is dropped.
  int Sim(const SimRequest& request) {
    std::ostringstream out;
    errors.str("");
    return SimCommand(request, out, errors);
  }

  // What the folder holds, by name.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
      names.push_back(entry.path().lexically_relative(folder.Path()).string());
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  const std::filesystem::path root = content::testing::SourceRoot();
  // Made anew for each test, so a list of its files holds only what that test wrote.
  content::testing::StageFolder folder;
  std::ostringstream errors;
};

TEST_F(ReportTest, TheFlowRoadsReportIsWellFormedMarksEveryMilestoneAndIsTheSameTwice) {
  ASSERT_EQ(Sim(FlowRequest("flow.svg")), 0) << errors.str();
  ASSERT_EQ(Sim(FlowRequest("again.svg")), 0) << errors.str();
  const std::string svg = ReadAll(folder.Path() / "flow.svg");
  // Two runs under different file names give the same bytes, so neither the file name nor the time
  // of day may find its way into the page.
  EXPECT_EQ(svg, ReadAll(folder.Path() / "again.svg"));
  EXPECT_THAT(Files(), ElementsAre("again.svg", "flow.svg")) << "no temporary file stays";
  EXPECT_EQ(XmlProblem(svg), std::nullopt);
  EXPECT_THAT(svg, HasSubstr("flow  ·  seed 7  ·  ended at 0:36.2"));
  // The angle brackets tie each label to an element's whole text, so key inside some longer word
  // does not count.
  for (const char* label : {">weapon 1<", ">bridge<", ">moneybag +30<", ">chest +30<", ">key<", ">end<", ">reload<"}) {
    EXPECT_THAT(svg, HasSubstr(label));
  }
  // The page has to stand alone: no scripts, and no images, links or fonts fetched from elsewhere.
  for (const char* outside : {"<script", "<image", "href", "@font-face"}) EXPECT_THAT(svg, Not(HasSubstr(outside)));
}

// Markers crowded into a moment, names that need escaping and a stage with
// no game state still make a page that parses.
TEST(ReportSvg, CrowdedMarkersAndOddNamesStillMakeWellFormedXml) {
  ReportInput input;
  input.stage = "a&b";
  input.seconds = 10;
  // Puts 80 markers into the first 0.78 s of a 10 s run, far more than there is room to label.
  for (int i = 0; i < 40; ++i) {
    input.milestones.push_back({0.02 * i, {"bridge", {{"name", std::string("<Zone \"") + std::to_string(i) + "\">"}}}});
    input.milestones.push_back({0.02 * i, {"sale", {{"gold", i}}}});
  }
  std::string svg = RenderReportSvg(input);
  EXPECT_EQ(XmlProblem(svg), std::nullopt);
  EXPECT_THAT(svg, HasSubstr("no game state"));
  // The last zone's name is in the page with its brackets and quotes escaped, even though labels
  // are thinned out.
  EXPECT_THAT(svg, HasSubstr("&lt;Zone &quot;39&quot;&gt;"));
  // Four rows hold a few labels; the rest are thinned out.
  std::size_t labels = 0;
  // Counts the labels by their whole text. Some must be left, but fewer than the 40 bridges.
  for (std::size_t at = svg.find(">bridge<"); at != std::string::npos; at = svg.find(">bridge<", at + 1)) ++labels;
  EXPECT_GT(labels, 0u);
  EXPECT_LT(labels, 40u);

  // With samples present, the same crowded input draws the game state, and the notice that there
  // is none must go.
  input.samples = {{0.0, 5, 3, 40, 1, 3.0f, 0, 0, 0, true}, {5.0, 80, 40, 70, 2, 3.4f, 1, 1, 2, false}};
  svg = RenderReportSvg(input);
  EXPECT_EQ(XmlProblem(svg), std::nullopt);
  EXPECT_THAT(svg, Not(HasSubstr("no game state")));
}

TEST_F(ReportTest, AReportThatCannotBeWrittenStopsTheRunBeforeItStartsAndLeavesNothing) {
  std::filesystem::create_directory(folder.Path() / "a folder");
  // One path lies in a folder that does not exist, the other is itself a folder.
  for (const std::string report : {"missing/report.svg", "a folder"}) {
    SimRequest request = FlowRequest(report);
    // A run that started would leave this trace behind, so its absence from the folder shows that
    // the refusal came first.
    request.traceFile = (folder.Path() / "trace.jsonl").string();
    EXPECT_EQ(Sim(request), kExitBroken) << report;
    EXPECT_THAT(errors.str(), HasSubstr(*request.reportFile + ": the report cannot be written there")) << report;
    EXPECT_THAT(Files(), ElementsAre("a folder")) << report;
  }
  // A device or a pipe is no file to replace; a link is written through.
  ASSERT_EQ(mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
  SimRequest pipe = FlowRequest("pipe");
  EXPECT_EQ(Sim(pipe), kExitBroken);
  // The pipe is still a pipe, so it was neither replaced nor removed.
  EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / "pipe"));
  std::filesystem::remove(folder.Path() / "pipe");
  std::filesystem::create_symlink("real.svg", folder.Path() / "link.svg");
  // The link's target is relative and does not exist yet. The run creates real.svg beside the link
  // and leaves the link in place.
  EXPECT_EQ(Sim(FlowRequest("link.svg")), 0) << errors.str();
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.svg"));
  EXPECT_GT(std::filesystem::file_size(folder.Path() / "real.svg"), 0u);
  SimRequest empty = FlowRequest("");
  empty.reportFile = "";
  // An empty name is a mistake in the command line and has its own exit code, apart from a path
  // that cannot be written.
  EXPECT_EQ(Sim(empty), kExitUsage);
  EXPECT_THAT(errors.str(), HasSubstr("--report: expected a file name"));
}

TEST_F(ReportTest, ALinkPlantedWhereATemporaryFileMightGoIsNeitherFollowedNorRemoved) {
  const std::filesystem::path victim = folder.Write("victim.txt", "keep me");
  // Names a writer might pick for its temporary file, one of them a mkstemp pattern taken
  // literally. Each leads to the victim, so writing through any of them would change its text.
  for (const char* planted : {".flow.svg.partial", ".flow.svg.XXXXXX", ".flow.svg.tmp"}) {
    std::filesystem::create_symlink(victim, folder.Path() / planted);
  }
  ASSERT_EQ(Sim(FlowRequest("flow.svg")), 0) << errors.str();
  EXPECT_EQ(ReadAll(victim), "keep me");
  // The three links are still there and nothing else has been left beside the report.
  EXPECT_THAT(Files(), ElementsAre(".flow.svg.XXXXXX", ".flow.svg.partial", ".flow.svg.tmp", "flow.svg", "victim.txt"));
  // The report must be a file of its own, not one of the links moved into its place.
  EXPECT_FALSE(std::filesystem::is_symlink(folder.Path() / "flow.svg"));
  EXPECT_THAT(ReadAll(folder.Path() / "flow.svg"), HasSubstr("<svg"));
  // Made private while it is written, the report ends up as any new file of
  // the user's would be.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const auto permissions = std::filesystem::status(folder.Path() / "flow.svg").permissions();
  // 0666 less the umask is what an ordinary new file gets, so a mask of 022 gives 0644. A file
  // left with its private mode would fail here under that mask.
  EXPECT_EQ(static_cast<mode_t>(permissions), 0666 & ~mask);
}

}  // namespace
}  // namespace runner::testing
