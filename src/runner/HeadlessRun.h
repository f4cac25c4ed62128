#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/StageLoader.h"
#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "runner/FrameInput.h"
#include "runner/InputScript.h"
#include "runner/RunTimeline.h"
#include "runner/Summary.h"
#include "runner/Trace.h"

namespace runner {

struct RunSettings {
  double seconds = 60;
  float frameTime = 1.0f / 30.0f;
  std::uint64_t seed = 1;
  InputScript script;
  // The bot plays instead of the script; the run ends early once it is done.
  bool autoplay = false;
  // Called as each whole game minute goes by, with the minutes so far.
  std::function<void(int minutes)> everyMinute;
  // Called after each frame, once its trace is written; it must leave the
  // game as it finds it (drawing the frame, say).
  std::function<void()> everyFrame;
  TraceOptions trace;
  std::ostream* traceOut = nullptr;  // none: the summary's facts only
  bool echoLog = false;              // log lines to standard error too
  std::filesystem::path stagesFolder;
  // Settings are read from this folder and saved there, as the game keeps
  // them; none: in memory, so a run leaves the player's settings alone.
  std::optional<std::filesystem::path> configDir;
};

// The settings file a run with that settings folder reads and saves.
std::filesystem::path SettingsFileIn(const std::filesystem::path& folder);

// A problem with a run's length, in a sentence; none when the frame time is
// a positive finite float and the seconds a finite count of frames.
std::optional<std::string> CheckRunLength(double seconds, double frameTime);
// Frames that cover the seconds: 10 s at 1/30 s is 300, not 299 for want
// of a rounding bit.
std::uint64_t FramesFor(double seconds, float frameTime);

// One run without a window: preferences in memory or in the settings
// folder, recording sound and vibration devices, the stage loader
// installed, the script or the bot playing before each frame and the trace
// written after it. Frames run as fast as they can, and stop once the trace
// fails or the bot is done.
class HeadlessRun {
 public:
  explicit HeadlessRun(RunSettings settings);

  engine::Engine& GetEngine() { return engine_; }
  const Trace& GetTrace() const { return trace_; }
  const RunTimeline& GetTimeline() const { return timeline_; }
  // A stage registered in code, else NAME.json in the stages folder; false
  // (with the reasons in the log) when it did not load.
  bool LoadStage(std::string_view name);
  // Runs the frames for the settings' seconds, writes the trace's end and
  // saves the settings.
  RunSummary Run();

 private:
  RunSettings settings_;
  engine::ComponentRegistry registry_;
  content::StageLoader loader_;  // outlives the engine's stage manager
  engine::Engine engine_;
  Trace trace_;           // goes before the engine, whose log and signals it holds
  RunTimeline timeline_;  // likewise
  std::unique_ptr<FrameInput> input_;
};

}  // namespace runner
