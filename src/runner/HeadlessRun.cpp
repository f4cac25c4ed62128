#include "runner/HeadlessRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

#include "platform/ConfigPaths.h"
#include "platform/FilePreferencesStorage.h"
#include "runner/ComponentCatalog.h"
#include "runner/ScriptedInput.h"
#include "runner/autoplay/Autoplay.h"

namespace runner {

namespace {

// Enough for days of game time at any sensible frame time.
constexpr double kMostFrames = 1e9;
// Lets a frame count that float rounding left a hair short still count.
constexpr double kFrameSlack = 1e-6;
// How far a float frame time may sit from the time it stands for, relatively.
constexpr double kFrameTimeError = 1.0 / (1 << 23);

std::unique_ptr<FrameInput> InputFor(engine::Engine& engine, RunSettings& settings) {
  if (settings.autoplay) return std::make_unique<Autoplay>(engine, settings.seed);
  return std::make_unique<ScriptedInput>(engine, std::move(settings.script));
}

engine::ComponentRegistry StageComponents() {
  engine::ComponentRegistry registry;
  RegisterStageComponents(registry);
  return registry;
}

engine::EngineOptions OptionsFor(const RunSettings& settings) {
  engine::EngineOptions options;
  options.seed = settings.seed;
  options.stagesFolder = settings.stagesFolder;
  if (settings.configDir) {
    options.preferencesStorage =
        std::make_unique<platform::FilePreferencesStorage>(SettingsFileIn(*settings.configDir));
  }
  return options;
}

}  // namespace

std::filesystem::path SettingsFileIn(const std::filesystem::path& folder) {
  platform::ConfigPathOptions paths;
  paths.flagOverride = folder;
  // Only the folder given counts, never one the environment names.
  paths.getenv = nullptr;
  return platform::PreferencesFile(paths);
}

std::optional<std::string> CheckRunLength(double seconds, double frameTime) {
  const auto frame = static_cast<float>(frameTime);
  if (!std::isfinite(frameTime) || !(frameTime > 0) || !(frame > 0) || !std::isfinite(frame)) {
    return "the frame time must be a positive number of seconds";
  }
  if (!std::isfinite(seconds) || seconds < 0) return "the seconds to simulate must be 0 or more";
  if (seconds / frame > kMostFrames) return "that is more than a billion frames";
  return std::nullopt;
}

std::uint64_t FramesFor(double seconds, float frameTime) {
  // A float frame time is off by up to one part in 2^24, so the slack
  // grows with the count: 60 s at 0.02 is 3000 frames, not 3001.
  const double exact = seconds / frameTime;
  const double frames = std::ceil(exact - std::max(kFrameSlack, exact * kFrameTimeError));
  return frames > 0 ? static_cast<std::uint64_t>(frames) : 0;
}

HeadlessRun::HeadlessRun(RunSettings settings)
    : settings_(std::move(settings)),
      registry_(StageComponents()),
      loader_(registry_),
      engine_(OptionsFor(settings_)),
      trace_(engine_, settings_.traceOut, settings_.trace, [this] { return loader_.LastBuilt().popups; }),
      timeline_(engine_),
      input_(InputFor(engine_, settings_)) {
  engine_.GetLog().SetEchoToStandardError(settings_.echoLog);
  loader_.Install(engine_.GetStages());
}

bool HeadlessRun::LoadStage(std::string_view name) { return engine_.GetStages().Load(name); }

RunSummary HeadlessRun::Run() {
  const auto started = std::chrono::steady_clock::now();
  const std::uint64_t frames = FramesFor(settings_.seconds, settings_.frameTime);
  int minutes = 0;
  for (std::uint64_t frame = 0; frame < frames && !trace_.Failed() && !input_->Finished(); ++frame) {
    input_->BeforeFrame(settings_.frameTime);
    engine_.RunFrame(settings_.frameTime);
    trace_.EndFrame();
    if (settings_.everyFrame) settings_.everyFrame();
    if (settings_.everyMinute && engine_.GetTime().Now() >= (minutes + 1) * 60.0) settings_.everyMinute(++minutes);
    timeline_.EndFrame();
  }
  trace_.End();
  RunSummary summary;
  summary.traceWritten = !trace_.Failed();
  // What the engine would save as it shuts down, saved now to report on.
  summary.settingsSaved = engine_.GetPreferences().Save();
  summary.simulatedSeconds = engine_.GetTime().Now();
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  summary.frames = engine_.GetTime().FrameCount();
  summary.lastValues = trace_.LastValues();
  summary.stageEnded = trace_.StageEnded();
  summary.milestones = timeline_.Milestones();
  return summary;
}

}  // namespace runner
