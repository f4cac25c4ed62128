#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DisplaySettings.h"
#include "engine/core/GameTime.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/PreferencesStorage.h"
#include "engine/core/Random.h"
#include "engine/input/VibrationDevice.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/stage/StageManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/InterfaceSystem.h"

namespace engine {

struct EngineOptions {
  std::uint64_t seed = 1;
  // Where preferences live; in memory when none is given.
  std::unique_ptr<PreferencesStorage> preferencesStorage;
  std::filesystem::path stagesFolder;
  // Sound and vibration; null devices (that record) when none are given.
  std::unique_ptr<AudioBackend> audioBackend;
  std::unique_ptr<VibrationDevice> vibrationDevice;
};

// The engine of one run: its services, its scene and the frame loop.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame, always in this order:
  //  1. time advances by deltaTime and queued pointer events are routed;
  //  2. components that have not had their first frame are set up;
  //  3. physics steps and trigger enter and leave are delivered;
  //  4. per-frame steps of every running component, in creation order;
  //  5. tweens advance;
  //  6. routines whose wait is over resume, in the order they were started;
  //  7. animation controllers advance and fire their clip events;
  //  8. late per-frame steps, then sound sources advance;
  //  9. objects destroyed during the frame go, a stage load asked for
  //     happens, and changed preferences are saved.
  void RunFrame(float deltaTime);
  bool IsInFrame() const { return inFrame_; }

  GameTime& GetTime() { return time_; }
  Random& GetRandom() { return random_; }
  Log& GetLog() { return log_; }
  Journal& GetJournal() { return journal_; }
  Display& GetDisplay() { return display_; }
  Preferences& GetPreferences() { return preferences_; }
  RoutineScheduler& GetRoutines() { return routines_; }
  TweenManager& GetTweens() { return tweens_; }
  Scene& GetScene() { return scene_; }
  StageManager& GetStages() { return stages_; }
  PhysicsWorld& GetPhysics() { return physics_; }
  AnimationSystem& GetAnimation() { return animation_; }
  InterfaceSystem& GetInterface() { return interface_; }
  RenderSettings& GetRenderSettings() { return renderSettings_; }
  AudioSystem& GetAudio() { return audio_; }
  VibrationDevice& GetVibration() { return *vibration_; }

 private:
  // Declared in the order they are needed: the scene goes first of all, as
  // its objects' last hooks may still use any of the others.
  GameTime time_;
  Random random_;
  Log log_;
  Journal journal_;
  Display display_;
  std::unique_ptr<PreferencesStorage> preferencesStorage_;
  Preferences preferences_;
  RoutineScheduler routines_;
  TweenManager tweens_;
  PhysicsWorld physics_;
  AnimationSystem animation_;
  InterfaceSystem interface_;
  RenderSettings renderSettings_;
  AudioSystem audio_;
  std::unique_ptr<VibrationDevice> vibration_;
  StageManager stages_;
  Scene scene_;
  bool inFrame_ = false;
};

}  // namespace engine
