/*
 * Runs stages given as text, in two ways. GameStageTest owns an engine that a test steps frame by
 * frame, with the stage written to a folder, checked by the loader and then loaded by name.
 * ScriptedStageRun plays a whole headless run from an input script and keeps its trace. Reader and
 * script errors are turned into test failures.
 */
#include "game/GameStage.h"

#include "engine/core/Log.h"
#include "runner/ComponentCatalog.h"

namespace game::testing {

namespace {

engine::ComponentRegistry StageRegistry() {
  engine::ComponentRegistry registry;
  runner::RegisterStageComponents(registry);
  return registry;
}

engine::EngineOptions OptionsFor(std::uint64_t seed, const std::filesystem::path& folder) {
  engine::EngineOptions options;
  options.seed = seed;
  options.stagesFolder = folder;
  return options;
}

runner::RunSettings ScriptedSettings(const std::filesystem::path& folder, const std::string& scriptText, double seconds,
                                     std::ostream& trace) {
  runner::RunSettings settings;
  settings.seconds = seconds;
  settings.stagesFolder = folder;
  const runner::InputScriptResult script = runner::ParseInputScript(scriptText, "input.json");
  for (const auto& error : script.errors) ADD_FAILURE() << error.Format();
  settings.script = script.script;
  // Only the address is kept, so the stream must outlive the run; ScriptedStageRun declares trace_
  // ahead of run_ for this.
  settings.traceOut = &trace;
  return settings;
}

}  // namespace

GameStageTest::GameStageTest() : GameStageTest(1) {}

GameStageTest::GameStageTest(std::uint64_t seed)
    : registry_(StageRegistry()), loader_(registry_), engine_(OptionsFor(seed, folder_.Path())) {
  engine_.GetLog().SetEchoToStandardError(false);
  engine_.GetLog().AddSink([this](engine::LogLevel level, std::string_view text) {
    logLines_.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
  });
  loader_.Install(engine_.GetStages());
}

void GameStageTest::Load(const std::string& stageText, const std::string& name) {
  const auto file = folder_.Write(name + ".json", stageText);
  const auto errors = loader_.Check(file);
  for (const auto& error : errors) ADD_FAILURE() << error.Format();
  ASSERT_TRUE(errors.empty());
  ASSERT_TRUE(engine_.GetStages().Load(name));
}

void GameStageTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) engine_.RunFrame(kFrameTime);
}

void GameStageTest::RunSeconds(double seconds) {
  // Rounding can leave the clock a hair short of the target. The microsecond taken off keeps that
  // from costing an extra frame, so 0.1 s stays at 3 frames.
  const double until = engine_.GetTime().Now() + seconds - 1e-6;
  while (engine_.GetTime().Now() < until) engine_.RunFrame(kFrameTime);
}

engine::SceneObject& GameStageTest::Find(std::string_view path) {
  engine::SceneObject* found = engine_.GetScene().FindByPath(path);
  if (found == nullptr) {
    ADD_FAILURE() << "no object at " << path;
    static engine::SceneObject* none = nullptr;
    return *none;
  }
  return *found;
}

ScriptedStageRun::ScriptedStageRun(const std::string& stageText, const std::string& scriptText, double seconds)
    : run_(ScriptedSettings(folder_.Path(), scriptText, seconds, trace_)) {
  // The file must be there before LoadStage asks for it. The run then finishes within the
  // constructor, so Trace() is complete as soon as the object exists.
  folder_.Write("stage.json", stageText);
  if (!run_.LoadStage("stage")) {
    ADD_FAILURE() << "the stage did not load";
    return;
  }
  run_.Run();
}

std::string GameStage(const std::string& objects, const std::string& more) {
  return content::testing::StageWith(objects, more);
}

}  // namespace game::testing
