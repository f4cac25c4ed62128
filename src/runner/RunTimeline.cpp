#include "runner/RunTimeline.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/GameManager.h"

namespace runner {

namespace {

// Keeps a sample from slipping a frame when the clock's sum lands a hair
// short of a whole interval.
constexpr double kSampleSlack = 1e-9;

TimelineSample SampleOf(const game::GameManager& game, double time) {
  TimelineSample sample;
  sample.time = time;
  sample.gold = game.Gold();
  sample.bagFill = game.GetTotalPieceCount();
  sample.bagCapacity = game.playerStats.maxBagCapacity;
  sample.ore = game.GetOreCount();
  sample.walkSpeed = game.playerStats.moveSpeed;
  sample.speedLevel = game.speedLevel;
  sample.bagLevel = game.bagLevel;
  sample.weaponLevel = game.weaponLevel;
  sample.buffOn = game.isBuffActive;
  return sample;
}

}  // namespace

RunTimeline::RunTimeline(engine::Engine& engine, double interval) : engine_(engine), interval_(interval) {
  journal_ = engine.GetJournal().Entries().Connect([this](const engine::JournalEntry& entry) { OnJournal(entry); });
  stageLoaded_ = engine.GetStages().StageLoaded().Connect([this](const std::string& name) { OnStageLoaded(name); });
}

void RunTimeline::EndFrame() {
  const double now = Now() + kSampleSlack;
  if (now < nextSampleAt_) return;
  nextSampleAt_ = (std::floor(now / interval_) + 1) * interval_;
  SampleNow();
}

// The state the moment brought about is sampled with it: a sale's gold, a
// purchase's level.
void RunTimeline::OnJournal(const engine::JournalEntry& entry) {
  milestones_.push_back(Milestone{Now(), entry});
  SampleNow();
}

// The run's own first load is its start, not a milestone. A stage loaded
// later has not set its game state up yet, so it is sampled from its frames.
void RunTimeline::OnStageLoaded(const std::string& name) {
  if (!firstLoadSeen_) {
    firstLoadSeen_ = true;
    return;
  }
  milestones_.push_back(Milestone{Now(), {"stage", {{"name", name}}}});
}

void RunTimeline::SampleNow() {
  if (const game::GameManager* game = game::GameManager::Instance()) samples_.push_back(SampleOf(*game, Now()));
}

double RunTimeline::Now() const { return engine_.GetTime().Now(); }

}  // namespace runner
