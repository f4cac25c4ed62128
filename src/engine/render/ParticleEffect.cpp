#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleEffect::OnCreate() {
  RenderMember::OnCreate();
  // A copy starts quiet, whatever its original was doing.
  active_ = false;
  playing_ = false;
  cycleTime_ = 0;
  unbornFraction_ = 0;
  ages_.clear();
}

void ParticleEffect::OnActivate() {
  RenderMember::OnActivate();
  active_ = true;
  if (playOnActivate) Play();
}

void ParticleEffect::OnDeactivate() {
  RenderMember::OnDeactivate();
  active_ = false;
  Stop(true);
}

bool ParticleEffect::CanEmit() const { return active_ && !Object().IsPendingDestroy(); }

void ParticleEffect::Play() {
  if (playing_ || !CanEmit()) return;
  playing_ = true;
  cycleTime_ = 0;
  unbornFraction_ = 0;
  Bear(burstCount);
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
  while (!ages_.empty() && ages_.front() >= startLifetime) ages_.pop_front();
}

void ParticleEffect::EmitOver(float seconds) {
  float left = seconds;
  while (playing_ && left > 0) {
    const float untilCycleEnd = std::max(duration - cycleTime_, 0.0f);
    const float step = std::min(left, untilCycleEnd);
    unbornFraction_ += emissionRate * step;
    const float whole = std::floor(unbornFraction_);
    unbornFraction_ -= whole;
    Bear(static_cast<int>(whole));
    cycleTime_ += step;
    left -= step;
    if (cycleTime_ < duration) break;
    if (!looping) {
      playing_ = false;
    } else {
      cycleTime_ = 0;
      Bear(burstCount);
      // A cycle of no length would never let the frame end.
      if (duration <= 0) break;
    }
  }
}

void ParticleEffect::Emit(int count) {
  if (CanEmit()) Bear(count);
}

void ParticleEffect::Bear(int count) {
  const int room = std::max(maxParticles - ParticleCount(), 0);
  ages_.insert(ages_.end(), static_cast<std::size_t>(std::clamp(count, 0, room)), 0.0f);
}

}  // namespace engine
