#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// What each subcommand of `gleaner` does, apart from reading its command
// line, so tests can run them. Each returns the exit code: 0 done, 1 a
// broken stage or script (every problem printed), 2 bad usage.
inline constexpr int kExitBroken = 1;
inline constexpr int kExitUsage = 2;

// Prints "STAGE: ok", or every problem of the file, one a line.
int CheckCommand(const std::string& stageFile, std::ostream& out);

struct SimRequest {
  std::string stageFile;
  double seconds = 60;
  std::string frameTime = "1/30";  // seconds, as a number or a fraction
  std::string seed = "1";          // a whole number, 0 or more
  std::optional<std::string> scriptFile;
  std::optional<std::string> traceFile;  // "-": `out`
  bool summary = false;
  double poseInterval = 1;
  std::vector<std::string> objectFilters;
  std::vector<std::string> poseFilters;  // objects whose placement pose lines carry
  bool echoLog = false;
  std::optional<std::string> configDir;  // settings folder; none: in memory
  bool autoplay = false;                 // the bot plays; `seconds` caps the run
  // Progress lines go to `errors` once a game minute; on a terminal one line
  // is written over and over.
  bool progressOnTerminal = false;
  std::optional<std::string> reportFile;  // the run drawn as an SVG page
};

// The stage every command plays when given none.
inline constexpr const char* kDefaultStage = "stages/meadow.json";
// How long an autoplay run may take, unless told: a stage is meant to be
// finished well within it.
inline constexpr double kAutoplaySeconds = 900;

// Runs the stage headless. A broken stage or script is printed to `out`, as
// check prints it; bad usage, a trace that could not be written (the run
// stops there) and settings that could not be saved go to `errors`. The
// summary goes to `out`, or to `errors` when the trace takes `out`.
int SimCommand(const SimRequest& request, std::ostream& out, std::ostream& errors);

// Every registered component type (or just `type`) with its fields and
// operations.
int DescribeCommand(const std::optional<std::string>& type, std::ostream& out, std::ostream& errors);

// The exit code once a command is done: its own, or 1 (with a line on
// `errors`) when it succeeded but `out` could not be written, as when
// standard output is a full disk.
int FinishOutput(int code, std::ostream& out, std::ostream& errors);

// A number as the command line writes every one: decimal ("-2", "0.05",
// "1e3"), never hex, "inf" or with spaces; nothing for anything else.
std::optional<double> ParseNumber(std::string_view text);
// "0.05", "1/30": seconds; nothing for anything else.
std::optional<double> ParseSeconds(std::string_view text);
// Decimal digits that fit 64 bits; nothing for anything else.
std::optional<std::uint64_t> ParseSeed(std::string_view text);

}  // namespace runner
