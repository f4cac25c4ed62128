#include "engine/Engine.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/input/NullVibrationDevice.h"

namespace engine {

namespace {

std::unique_ptr<PreferencesStorage> OrInMemory(std::unique_ptr<PreferencesStorage> storage) {
  return storage ? std::move(storage) : std::make_unique<MemoryPreferencesStorage>();
}

template <class Null, class Device>
std::unique_ptr<Device> OrNull(std::unique_ptr<Device> device) {
  return device ? std::move(device) : std::make_unique<Null>();
}

}  // namespace

// Members are built in the order the header declares them, whatever this list says: the log and
// the storage must be declared before the preferences, which are given both.
Engine::Engine(EngineOptions options)
    : random_(options.seed),
      preferencesStorage_(OrInMemory(std::move(options.preferencesStorage))),
      preferences_(*preferencesStorage_, &log_),
      routines_(time_),
      tweens_(random_),
      physics_(*this),
      animation_(*this),
      interface_(*this),
      audio_(*this, OrNull<NullAudioBackend>(std::move(options.audioBackend))),
      vibration_(OrNull<NullVibrationDevice>(std::move(options.vibrationDevice))),
      stages_(*this, std::move(options.stagesFolder)),
      scene_(*this) {
  // A recording device, ours or a test's, notes requests in game time.
  if (auto* recorder = dynamic_cast<NullVibrationDevice*>(vibration_.get())) recorder->SetClock(&time_);
}

Engine::~Engine() {
  // Done by hand before saving, so preferences changed by the objects' last hooks are still
  // written.
  scene_.DestroyAll();
  preferences_.Save();
}

void Engine::RunFrame(float deltaTime) {
  inFrame_ = true;
  time_.BeginFrame(deltaTime);
  interface_.DeliverPointerEvents();
  scene_.RunSetUp();
  physics_.Step(deltaTime);
  scene_.RunFrameSteps();
  tweens_.Advance(deltaTime);
  routines_.ResumeDue();
  animation_.Advance(deltaTime);
  scene_.RunLateSteps();
  audio_.Advance(deltaTime);
  // Comes before a stage load, so objects already marked as destroyed are gone when the new stage
  // arrives.
  scene_.FlushDestroyed();
  // A load asked for by the new stage's own creation hooks waits a frame.
  stages_.ApplyPendingLoad();
  preferences_.Save();
  inFrame_ = false;
}

}  // namespace engine
