#pragma once

#include <string>
#include <vector>

#include "engine/core/Journal.h"
#include "engine/core/Signal.h"

namespace engine {
class Engine;
}

namespace runner {

// The game state at one moment of a run, as a balance report draws it.
struct TimelineSample {
  double time = 0;  // game seconds
  int gold = 0;
  int bagFill = 0;  // Block and Wood pieces
  int bagCapacity = 0;
  int ore = 0;
  float walkSpeed = 0;  // the speed level's, without the buff
  int speedLevel = 0;
  int bagLevel = 0;
  int weaponLevel = 0;
  bool buffOn = false;
};

// A journal entry with the game time it was recorded at; a stage loaded
// during the run is one too, as a "stage" entry with its `name`.
struct Milestone {
  double time = 0;
  engine::JournalEntry entry;
};

// What a run went through, in game time only, so reruns give the same
// timeline: the game state every `interval` seconds and at each milestone,
// and the milestones themselves. A stage loaded again is followed into its
// new game state; a stage without one gives milestones and no samples.
class RunTimeline {
 public:
  explicit RunTimeline(engine::Engine& engine, double interval = kDefaultInterval);
  RunTimeline(const RunTimeline&) = delete;
  RunTimeline& operator=(const RunTimeline&) = delete;

  static constexpr double kDefaultInterval = 0.5;

  // After each frame: a sample once the interval has gone by.
  void EndFrame();

  const std::vector<TimelineSample>& Samples() const { return samples_; }
  const std::vector<Milestone>& Milestones() const { return milestones_; }

 private:
  void OnJournal(const engine::JournalEntry& entry);
  void OnStageLoaded(const std::string& name);
  void SampleNow();
  double Now() const;

  engine::Engine& engine_;
  double interval_;
  double nextSampleAt_ = 0;  // game seconds
  bool firstLoadSeen_ = false;
  std::vector<TimelineSample> samples_;
  std::vector<Milestone> milestones_;
  engine::Connection journal_;
  engine::Connection stageLoaded_;
};

}  // namespace runner
