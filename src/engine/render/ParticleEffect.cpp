#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleEffect::OnCreate() {
  RenderMember::OnCreate();
  // A copy starts quiet, whatever its original was doing.
  playing_ = false;
  cycleTime_ = 0;
  unbornFraction_ = 0;
  // A copy's particles are its original's, never taken from the budget.
  ages_.clear();
  bornCount_ = 0;
}

void ParticleEffect::OnActivate() {
  RenderMember::OnActivate();
  if (playOnActivate) Play();
}

void ParticleEffect::OnDeactivate() {
  RenderMember::OnDeactivate();
  Stop(true);
}

bool ParticleEffect::CanEmit() const { return IsActive() && !Object().IsPendingDestroy(); }

void ParticleEffect::Play() {
  if (playing_ || !CanEmit()) return;
  playing_ = true;
  cycleTime_ = 0;
  unbornFraction_ = 0;
  Bear(burstCount);
}

void ParticleEffect::Clear() {
  Budget().Give(ParticleCount());
  ages_.clear();
}

void ParticleEffect::Stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) Clear();
}

void ParticleEffect::OnFrame() {
  const float seconds = GetEngine().GetTime().DeltaTime();
  Age(seconds);
  if (playing_) EmitOver(seconds);
}

void ParticleEffect::Age(float seconds) {
  for (float& age : ages_) age += seconds;
  // All live equally long, so the oldest are at the front.
  const int before = ParticleCount();
  while (!ages_.empty() && ages_.front() >= startLifetime) ages_.pop_front();
  Budget().Give(before - ParticleCount());
}

void ParticleEffect::EmitOver(float seconds) {
  const float untilCycleEnd = duration > cycleTime_ ? duration - cycleTime_ : 0.0f;
  if (seconds < untilCycleEnd) {
    cycleTime_ += seconds;
    BearAtRate(seconds);
    return;
  }
  if (!looping) {
    cycleTime_ = duration;
    BearAtRate(untilCycleEnd);
    playing_ = false;
    return;
  }
  // Worked out rather than walked cycle by cycle: a frame may span more
  // cycles than there is time to walk, or than a float step can tell apart.
  // Everything born in one frame is equally young, so the order of births
  // within it makes no difference.
  if (!(duration > 0)) {
    // A cycle of no length has no time to emit in: one burst a frame.
    cycleTime_ = 0;
    Bear(burstCount);
    return;
  }
  const double intoLaterCycles = static_cast<double>(seconds) - untilCycleEnd;
  const double cyclesStarted = 1 + std::floor(intoLaterCycles / duration);
  cycleTime_ = static_cast<float>(std::fmod(intoLaterCycles, static_cast<double>(duration)));
  BearAtRate(seconds);
  Bear(cyclesStarted * burstCount);
}

void ParticleEffect::BearAtRate(float seconds) {
  const float owed = unbornFraction_ + emissionRate * seconds;
  const float whole = std::floor(owed);
  // What an endless rate owes cannot be carried into the next frame.
  unbornFraction_ = std::isfinite(owed) ? owed - whole : 0.0f;
  Bear(whole);
}

void ParticleEffect::Emit(int count) {
  if (CanEmit()) Bear(count);
}

void ParticleEffect::Bear(double count) {
  const int limit = std::clamp(maxParticles, 0, kMostParticles);
  const int room = std::clamp(limit - ParticleCount(), 0, Budget().Room());
  // Compared before any conversion: a count past what an int holds, or not
  // a number, must not reach one.
  const int born = count > 0 ? static_cast<int>(std::min(count, static_cast<double>(room))) : 0;
  ages_.insert(ages_.end(), static_cast<std::size_t>(born), 0.0f);
  bornCount_ += static_cast<std::uint64_t>(born);
  Budget().Take(born);
}

}  // namespace engine
