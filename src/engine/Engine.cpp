#include "engine/Engine.h"

namespace engine {

namespace {

std::unique_ptr<PreferencesStorage> OrInMemory(std::unique_ptr<PreferencesStorage> storage) {
  return storage ? std::move(storage) : std::make_unique<MemoryPreferencesStorage>();
}

}  // namespace

Engine::Engine(EngineOptions options)
    : random_(options.seed),
      preferencesStorage_(OrInMemory(std::move(options.preferencesStorage))),
      preferences_(*preferencesStorage_, &log_),
      routines_(time_),
      tweens_(random_),
      stages_(*this, std::move(options.stagesFolder)),
      scene_(*this) {}

Engine::~Engine() {
  scene_.DestroyAll();
  preferences_.Save();
}

void Engine::RunFrame(float deltaTime) {
  inFrame_ = true;
  time_.BeginFrame(deltaTime);
  scene_.RunSetUp();
  scene_.RunFrameSteps();
  tweens_.Advance(deltaTime);
  routines_.ResumeDue();
  scene_.RunLateSteps();
  scene_.FlushDestroyed();
  // A load asked for by the new stage's own creation hooks waits a frame.
  stages_.ApplyPendingLoad();
  preferences_.Save();
  inFrame_ = false;
}

}  // namespace engine
