#pragma once

#include <cstdint>
#include <filesystem>

#include "content/StageLoader.h"
#include "engine/Engine.h"
#include "runner/ComponentCatalog.h"
#include "runner/autoplay/Autoplay.h"

// The shipped stage played by the bot, as `gleaner sim --autoplay` plays it
// but without the trace: the game's frames and the bot's thinking alone.
struct MeadowRun {
  static constexpr float kFrameTime = 1.0f / 30.0f;

  explicit MeadowRun(std::uint64_t seed = 1)
      : registry(Registry()), loader(registry), engine(Options(seed)), bot(engine, seed) {
    engine.GetLog().SetEchoToStandardError(false);
    loader.Install(engine.GetStages());
    engine.GetStages().Load("meadow");
  }

  void Frame() {
    bot.BeforeFrame(kFrameTime);
    engine.RunFrame(kFrameTime);
  }

  static std::filesystem::path StagesFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "stages";
  }
  static engine::ComponentRegistry Registry() {
    engine::ComponentRegistry registry;
    runner::RegisterStageComponents(registry);
    return registry;
  }
  static engine::EngineOptions Options(std::uint64_t seed) {
    engine::EngineOptions options;
    options.seed = seed;
    options.stagesFolder = StagesFolder();
    return options;
  }

  engine::ComponentRegistry registry;
  content::StageLoader loader;
  engine::Engine engine;
  runner::Autoplay bot;
};
