/*
 * Carries out the program's commands: checking a stage file, simulating a stage and describing
 * component types. Each returns an exit code and writes to the streams it is handed. The
 * simulation checks the option text first, then the stage and script files, then whether the
 * outputs can be written, and only then runs; the summary and the report follow. FinishOutput
 * takes a command's code and turns success into failure if the output did not get through.
 */
#include "runner/Commands.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "runner/ComponentCatalog.h"
#include "runner/ComponentDescription.h"
#include "runner/HeadlessRun.h"
#include "runner/Progress.h"
#include "runner/ReportFile.h"
#include "runner/ReportSvg.h"
#include "runner/StagePreparation.h"

namespace runner {

namespace {

// The filters of one option, or the sentence that says which one is wrong.
std::optional<std::string> ParseFilters(std::string_view option, const std::vector<std::string>& texts,
                                        std::vector<ObjectFilter>& filters) {
  // Stops at the first bad text; filters read before it stay in the list, so a caller must not use
  // it after a problem.
  for (const std::string& text : texts) {
    const std::optional<ObjectFilter> filter = ParseObjectFilter(text);
    if (!filter) {
      return std::string(option) + ": expected \"all\", \"tag:TAG\" or \"path:PREFIX\", got \"" + text + "\"";
    }
    filters.push_back(*filter);
  }
  return std::nullopt;
}

// The browser's library has no from_chars for floating point; the program
// never changes the C locale, so strtod reads '.' as the decimal point.
std::optional<double> ParseNumber(std::string_view text) {
  // strtod needs a terminating zero, which a string_view does not promise.
  const std::string whole(text);
  // strtod skips leading spaces, so they are refused here; inf and nan do get through as numbers.
  if (whole.empty() || std::isspace(static_cast<unsigned char>(whole.front())) != 0) return std::nullopt;
  char* stop = nullptr;
  const double value = std::strtod(whole.c_str(), &stop);
  // Anything left over, as in 1.5s, makes the whole text wrong.
  if (stop != whole.c_str() + whole.size()) return std::nullopt;
  return value;
}

// The request's settings that need no file, or a line for `errors`.
struct Usage {
  RunSettings settings;
  std::optional<std::string> problem;
};

// Stops at the first problem, so one wrong option gives one line. The frame time is parsed before
// the run length is checked because that check needs both.
Usage ReadUsage(const SimRequest& request) {
  Usage usage;
  const std::optional<double> frameTime = ParseSeconds(request.frameTime);
  if (!frameTime) {
    usage.problem = "--dt: expected seconds as a number or a fraction like 1/30, got \"" + request.frameTime + "\"";
    return usage;
  }
  const std::optional<std::uint64_t> seed = ParseSeed(request.seed);
  if (!seed) {
    usage.problem = "--seed: expected a whole number from 0 to 18446744073709551615, got \"" + request.seed + "\"";
    return usage;
  }
  if (auto problem = CheckRunLength(request.seconds, *frameTime)) {
    usage.problem = *problem;
    return usage;
  }
  if (request.configDir && request.configDir->empty()) {
    usage.problem = "--config-dir: expected a folder, got an empty name";
    return usage;
  }
  if (request.reportFile && request.reportFile->empty()) {
    usage.problem = "--report: expected a file name, got an empty one";
    return usage;
  }
  // NaN fails every ordered comparison, so `< 0` alone would let it in.
  if (!std::isfinite(request.poseInterval) || request.poseInterval < 0) {
    usage.problem = "--pose-interval: expected 0 (no poses) or a positive number of seconds";
    return usage;
  }
  if (request.autoplay && request.scriptFile) {
    usage.problem = "--autoplay and --input both play the stage: choose one";
    return usage;
  }
  if (auto problem = ParseFilters("--trace-objects", request.objectFilters, usage.settings.trace.objectFilters)) {
    usage.problem = *problem;
    return usage;
  }
  if (auto problem = ParseFilters("--trace-poses", request.poseFilters, usage.settings.trace.poseFilters)) {
    usage.problem = *problem;
    return usage;
  }
  usage.settings.seconds = request.seconds;
  usage.settings.frameTime = static_cast<float>(*frameTime);
  usage.settings.seed = *seed;
  usage.settings.trace.poseInterval = request.poseInterval;
  usage.settings.echoLog = request.echoLog;
  usage.settings.configDir = request.configDir;
  usage.settings.autoplay = request.autoplay;
  return usage;
}

// The summary, or why the run's trace or settings did not get out.
int Report(const SimRequest& request, const RunSummary& summary, std::ostream& out, std::ostream& errors) {
  // The message reads traceFile without testing it, so this must be false only when a trace was
  // asked for.
  if (!summary.traceWritten) {
    // The run stops where the trace does: a summary would pass it off as whole.
    errors << (request.traceFile == "-" ? "writing the trace to standard output failed"
                                        : *request.traceFile + ": writing the trace failed")
           << " (the run ended at frame " << summary.frames << ")\n";
    return kExitBroken;
  }
  // With the trace on standard output, the summary goes to the error stream to keep the trace
  // unmixed.
  if (request.summary) (request.traceFile == "-" ? errors : out) << FormatSummary(summary);
  // Checked after the summary, since a run whose settings were not saved still ran whole.
  if (!summary.settingsSaved) {
    errors << (request.configDir ? SettingsFileIn(*request.configDir).string() : "gleaner sim")
           << ": the settings were not saved\n";
    return kExitBroken;
  }
  return 0;
}

// The run drawn from its timeline, or a line on `errors` when it could not
// be written.
int WriteReport(const SimRequest& request, const HeadlessRun& run, const RunSummary& summary, std::ostream& errors) {
  ReportInput input;
  input.stage = std::filesystem::path(request.stageFile).stem().string();
  // The seed has parsed once already in ReadUsage, so the 0 is not reached.
  input.seed = ParseSeed(request.seed).value_or(0);
  input.seconds = summary.simulatedSeconds;
  input.samples = run.GetTimeline().Samples();
  input.milestones = run.GetTimeline().Milestones();
  if (WriteWholeFile(*request.reportFile, RenderReportSvg(input))) return 0;
  errors << *request.reportFile << ": writing the report failed\n";
  return kExitBroken;
}

}  // namespace

// Splits at the first slash: 1/30 gives about 0.0333, while 1/2/3 fails because 2/3 is not a
// number.
std::optional<double> ParseSeconds(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return ParseNumber(text);
  const std::optional<double> numerator = ParseNumber(text.substr(0, slash));
  const std::optional<double> denominator = ParseNumber(text.substr(slash + 1));
  if (!numerator || !denominator || *denominator == 0) return std::nullopt;
  return *numerator / *denominator;
}

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  std::uint64_t seed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  // from_chars takes no sign and reports a number too big to hold.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return seed;
}

int CheckCommand(const std::string& stageFile, std::ostream& out) {
  const std::vector<content::StageError> problems = StageProblems(stageFile);
  if (problems.empty()) {
    out << stageFile << ": ok\n";
    return 0;
  }
  PrintProblems(problems, out);
  return kExitBroken;
}

// Returns kExitUsage for a bad option and kExitBroken for a file or output that failed. The trace
// and report paths are not touched until the options, the stage and the script have passed.
int SimCommand(const SimRequest& request, std::ostream& out, std::ostream& errors) {
  Usage usage = ReadUsage(request);
  if (usage.problem) {
    errors << "gleaner sim: " << *usage.problem << '\n';
    return kExitUsage;
  }
  const std::filesystem::path stageFile = request.stageFile;
  if (!IsStageFileName(stageFile)) {
    errors << request.stageFile << ": a stage file is NAME.json, the name of letters, digits, '_', '-' and '.'\n";
    return kExitBroken;
  }
  // Stage and script problems are gathered into one list, so a user sees both at once.
  std::vector<content::StageError> problems = StageProblems(request.stageFile);
  if (request.scriptFile) {
    InputScriptResult script = ReadInputScript(*request.scriptFile);
    problems.insert(problems.end(), script.errors.begin(), script.errors.end());
    usage.settings.script = std::move(script.script);
  }
  if (!problems.empty()) {
    PrintProblems(problems, out);
    return kExitBroken;
  }
  // Before the trace is opened, so a run refused leaves no file behind.
  if (request.reportFile && !CanWriteWholeFile(*request.reportFile)) {
    errors << *request.reportFile << ": the report cannot be written there\n";
    return kExitBroken;
  }
  // Declared before `run` so it is destroyed after it: the settings hold a bare pointer to the
  // stream.
  std::unique_ptr<std::ofstream> traceFile;
  if (request.traceFile == "-") {
    usage.settings.traceOut = &out;
  } else if (request.traceFile) {
    traceFile = std::make_unique<std::ofstream>(*request.traceFile, std::ios::binary | std::ios::trunc);
    if (!traceFile->is_open()) {
      errors << *request.traceFile << ": the trace cannot be written there\n";
      return kExitBroken;
    }
    usage.settings.traceOut = traceFile.get();
  }
  usage.settings.stagesFolder = stageFile.has_parent_path() ? stageFile.parent_path() : ".";
  const bool showProgress = request.autoplay;
  // The callback needs the run, but the run is built from settings that hold the callback. The
  // callback captures this pointer by reference, and it is filled in before Run is called.
  HeadlessRun* running = nullptr;
  if (showProgress) {
    usage.settings.everyMinute = [&running, &errors, &request](int minutes) {
      const std::string line = ProgressLine(running->GetEngine(), minutes);
      if (request.progressOnTerminal) {
        // Returns to the line's start and clears what a longer earlier line left behind; without a
        // newline it needs the flush to show.
        errors << '\r' << line << "\x1b[K" << std::flush;
      } else {
        errors << line << '\n';
      }
    };
  }
  // The settings are moved out here, so they must not be read from `usage` below.
  HeadlessRun run(std::move(usage.settings));
  running = &run;
  if (!LoadStageOrSay(run, request.stageFile, errors)) return kExitBroken;
  const RunSummary summary = run.Run();
  // Ends the progress line that was rewritten in place; a run under a minute has none to end.
  if (showProgress && request.progressOnTerminal && summary.simulatedSeconds >= 60) errors << '\n';
  const int code = Report(request, summary, out, errors);
  // A run cut short by its trace is not drawn as if it were whole.
  if (!request.reportFile || !summary.traceWritten) return code;
  // The larger code wins, so a report that was written does not hide an earlier failure.
  return std::max(code, WriteReport(request, run, summary, errors));
}

int FinishOutput(int code, std::ostream& out, std::ostream& errors) {
  // Buffered text can fail as late as the flush, so the stream is tested after it.
  out.flush();
  // A command that failed has said why; a second sentence would bury it.
  if (code != 0 || out.good()) return code;
  errors << "gleaner: writing to standard output failed\n";
  return kExitBroken;
}

int DescribeCommand(const std::optional<std::string>& type, std::ostream& out, std::ostream& errors) {
  engine::ComponentRegistry registry;
  // The registry is filled by this call, so All and Find must come after it.
  RegisterStageComponents(registry);
  if (!type) {
    for (const engine::RegisteredComponent& registered : registry.All()) out << DescribeComponentType(*registered.type);
    return 0;
  }
  const engine::RegisteredComponent* found = registry.Find(*type);
  if (found == nullptr) {
    errors << "gleaner describe: unknown component type \"" << *type << "\"\n";
    return kExitBroken;
  }
  out << DescribeComponentType(*found->type);
  return 0;
}

}  // namespace runner
