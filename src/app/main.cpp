/*
 * Turns one command line into one call of the runner's commands, and its result into the process's
 * exit code. DefineCommandLine binds the options to members of a CommandLine, parsing fills them,
 * and RunCommand copies the optional ones into the request before it calls the command. What
 * RunCommand returns and what a parse error gives both pass through FinishOutput, which has the
 * last word on the exit code. Exceptions other than parse errors end in main as a message and
 * kExitBroken.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "platform/ConfigPaths.h"
#include "runner/Commands.h"
#include "runner/ShotCommand.h"

namespace {

constexpr const char* kVersion = "gleaner 0.1.0";

// CLI11 keeps references to these members from DefineCommandLine on, so the object has to stay in
// place until parsing is done. Options that only count when given land in the loose strings first;
// RunCommand moves them into the request.
struct CommandLine {
  std::string configDir;
  std::string checkStage;
  runner::SimRequest sim;
  runner::ShotRequest shot;
  // Bound by both sim and shot. One run takes at most one command, so they never compete for it.
  std::string script;
  std::string trace;
  std::string report;
  std::string describeType;
};

// Numbers are read by the runner's one rule, so "0x10" or "inf" is bad
// usage for every option, as it is for --dt.
const CLI::Validator kDecimalNumber(
    [](const std::string& text) { return runner::ParseNumber(text) ? std::string() : "expected a decimal number"; },
    "", "DECIMAL");

void AddSim(CLI::App& app, CommandLine& line) {
  CLI::App* sim = app.add_subcommand("sim", "Run a stage headless, as fast as it goes, and trace what happens");
  runner::SimRequest& request = line.sim;
  // Set before the option is bound: capture_default_str copies the value of that moment into the
  // help, and the same value stands when STAGE is left out.
  request.stageFile = runner::kDefaultStage;
  sim->add_option("STAGE", request.stageFile, "The stage file (NAME.json)")->type_name("FILE")->capture_default_str();
  sim->add_option("--seconds", request.seconds, "Game seconds to simulate")
      ->type_name("N")
      ->check(kDecimalNumber)
      ->capture_default_str();
  // A fraction such as 1/60 is welcome here, so the decimal check that --seconds has is not
  // attached.
  sim->add_option("--dt", request.frameTime, "Seconds per frame, a number or a fraction")
      ->type_name("SECONDS")
      ->capture_default_str();
  sim->add_option("--seed", request.seed, "The random seed, a whole number from 0")
      ->type_name("N")
      ->capture_default_str();
  sim->add_option("--input", line.script, "An input script (JSON) to play")->type_name("SCRIPT");
  sim->add_flag("--autoplay", request.autoplay,
                "Let the bot play, with the joystick and the buttons, until the stage ends (at most 900 s unless "
                "--seconds says); progress goes to standard error once a game minute");
  sim->add_option("--trace", line.trace, "Write the trace (JSON lines) to FILE, \"-\" for standard output")
      ->type_name("FILE");
  sim->add_flag("--summary", request.summary, "Print a short report at the end");
  sim->add_option("--report", line.report, "Draw the run as a balance report (SVG) in FILE")->type_name("FILE");
  sim->add_option("--pose-interval", request.poseInterval, "Seconds between pose lines, 0 for none")
      ->type_name("S")
      ->check(kDecimalNumber)
      ->capture_default_str();
  // Without allow_extra_args(false) a list option takes every plain word that follows, so
  // `--trace-objects all NAME.json` would swallow the stage file as a second filter. With it, each
  // use takes one value and the option is repeated for more.
  sim->add_option("--trace-objects", request.objectFilters,
                  "Trace activation and destruction of objects: all, tag:TAG or path:PREFIX (repeatable)")
      ->type_name("FILTER")
      ->allow_extra_args(false);
  sim->add_option("--trace-poses", request.poseFilters,
                  "Add the placement of matching objects to each pose line: all, tag:TAG or path:PREFIX (repeatable)")
      ->type_name("FILTER")
      ->allow_extra_args(false);
  sim->add_flag("--echo-log", request.echoLog, "Echo log lines to standard error as well");
  // The same as the option before the command, so either place works.
  sim->add_option("--config-dir", line.configDir,
                  "Load settings from DIR at the start and save them there, as the game does (without it they "
                  "stay in memory)")
      ->type_name("DIR");
}

void AddShot(CLI::App& app, CommandLine& line) {
  CLI::App* shot = app.add_subcommand("shot", "Play a stage headless and draw the frame at each time into a PNG file");
  runner::ShotRequest& request = line.shot;
  request.stageFile = runner::kDefaultStage;
  shot->add_option("STAGE", request.stageFile, "The stage file (NAME.json)")->type_name("FILE")->capture_default_str();
  // One value per use, for the same reason as sim's filters: `--at 2 NAME.json` must leave the
  // file name to STAGE.
  shot->add_option("--at", request.times,
                   "Game seconds of a frame to draw (repeatable: each time gets a file, FILE-12.5s.png); default: "
                   "the first frame")
      ->type_name("SECONDS")
      ->check(kDecimalNumber)
      ->allow_extra_args(false);
  shot->add_option("--input", line.script, "An input script (JSON) to play")->type_name("SCRIPT");
  shot->add_flag("--autoplay", request.autoplay, "Let the bot play");
  shot->add_option("--seed", request.seed, "The random seed, a whole number from 0")
      ->type_name("N")
      ->capture_default_str();
  shot->add_option("--size", request.size, "The picture's size in pixels")->type_name("WxH")->capture_default_str();
  shot->add_flag("--debug-draw", request.debugDraw,
                 "Draw colliders, trigger volumes, the bag's reach and the grass's reaction zones as wireframes");
  // Required, so a shot without it fails while parsing and ends as bad usage before the stage is
  // looked at.
  shot->add_option("--out", request.outFile, "The PNG file to write")->type_name("FILE.png")->required();
}

CLI::App& DefineCommandLine(CLI::App& app, CommandLine& line) {
  app.set_version_flag("--version", kVersion);
  app.add_option("--config-dir", line.configDir,
                 "Keep settings in DIR instead of the configuration folder ($GLEANER_CONFIG_DIR, else "
                 "$XDG_CONFIG_HOME/gleaner, else ~/.config/gleaner); sim uses none unless given one")
      ->type_name("DIR");
  // Zero is allowed because a bare call is meaningful: RunCommand answers it with the help and the
  // settings path.
  app.require_subcommand(0, 1);
  CLI::App* check = app.add_subcommand("check", "Check a stage file; print every problem, or STAGE: ok");
  line.checkStage = runner::kDefaultStage;
  check->add_option("STAGE", line.checkStage, "The stage file")->type_name("FILE")->capture_default_str();
  AddSim(app, line);
  AddShot(app, line);
  CLI::App* describe = app.add_subcommand("describe", "List the component types a stage may use, with their fields");
  describe->add_option("TYPE", line.describeType, "Only this type")->type_name("NAME");
  return app;
}

// The command's exit code; whether its output got out is checked after.
int RunCommand(const CLI::App& app, CommandLine& line) {
  // From here on, count() rather than the value tells whether an option was given, so an option
  // given an empty value is still passed on.
  if (app.got_subcommand("check")) return runner::CheckCommand(line.checkStage, std::cout);
  if (app.got_subcommand("sim")) {
    const CLI::App& sim = *app.get_subcommand("sim");
    if (sim.count("--input") > 0) line.sim.scriptFile = line.script;
    if (sim.count("--trace") > 0) line.sim.traceFile = line.trace;
    if (sim.count("--report") > 0) line.sim.reportFile = line.report;
    // Both places write the same string, so either count will do. With neither, the request's own
    // configDir stays untouched and sim keeps its settings in memory.
    if (sim.count("--config-dir") > 0 || app.count("--config-dir") > 0) line.sim.configDir = line.configDir;
    // Has to wait until parsing is over, since it depends on two options in either order.
    // `--autoplay` alone gets kAutoplaySeconds, while `--autoplay --seconds 30` keeps 30.
    if (line.sim.autoplay && sim.count("--seconds") == 0) line.sim.seconds = runner::kAutoplaySeconds;
#ifdef __EMSCRIPTEN__
    // Under node every stream passes for a terminal; plain lines always read.
    line.sim.progressOnTerminal = false;
#else
    // Asks about standard error, not standard output, because that is where progress goes: `2>
    // log` turns this off, while piping the trace does not.
    line.sim.progressOnTerminal = isatty(fileno(stderr)) != 0;
#endif
    return runner::SimCommand(line.sim, std::cout, std::cerr);
  }
  if (app.got_subcommand("shot")) {
    // Only the script needs copying; shot's other options are bound straight to the request.
    if (app.get_subcommand("shot")->count("--input") > 0) line.shot.scriptFile = line.script;
    return runner::ShotCommand(line.shot, std::cout, std::cerr);
  }
  if (app.got_subcommand("describe")) {
    // No TYPE is passed on as nullopt, which asks for the whole list.
    const bool one = app.get_subcommand("describe")->count("TYPE") > 0;
    return runner::DescribeCommand(one ? std::optional<std::string>(line.describeType) : std::nullopt, std::cout,
                                   std::cerr);
  }
  std::cout << app.help();
  platform::ConfigPathOptions paths;
  // Left unset when empty, so that the lookup through the environment described in the option's
  // help decides the path printed below.
  if (!line.configDir.empty()) paths.flagOverride = line.configDir;
  std::cout << "\nsettings: " << platform::PreferencesFile(paths).string() << '\n';
  return 0;
}

int Run(int argc, char** argv) {
  CLI::App app{"Gleaner: harvest and trade. The command line's tools and headless runner.", "gleaner"};
  CommandLine line;
  DefineCommandLine(app, line);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also throws for --help and --version. exit() prints the text that belongs to the error
    // and returns 0 for those two; its various other codes are folded into kExitUsage.
    const int code = app.exit(error);
    return runner::FinishOutput(code == 0 ? 0 : runner::kExitUsage, std::cout, std::cerr);
  }
  // The argument is evaluated first, so the command has written everything by the time
  // FinishOutput looks at the streams.
  return runner::FinishOutput(RunCommand(app, line), std::cout, std::cerr);
}

}  // namespace

// Every failure is a message and an exit code, never a crash.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "gleaner: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "gleaner: unexpected failure\n";
  }
  // Reached only from the two handlers above, as Run's code is returned directly.
  return runner::kExitBroken;
}
