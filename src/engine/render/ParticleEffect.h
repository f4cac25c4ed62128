#pragma once

#include <cstdint>
#include <deque>

#include "engine/math/Color.h"
#include "engine/render/RenderMember.h"
#include "engine/scene/ComponentType.h"

namespace engine {

// A burst or stream of particles. Only what decides whether the effect is
// playing and alive is simulated here, each frame in its OnFrame: particles
// are born (a burst when a cycle starts, then `emissionRate` a second) and
// live `startLifetime` seconds. The rest is what a renderer draws them with.
// One effect holds at most kMostParticles, whatever code writes into
// `maxParticles`, and all effects together what the render settings'
// particle budget allows; births beyond either are dropped.
class ParticleEffect
    : public ComponentOf<ParticleEffect, RenderMember<ParticleEffect, &RenderSettings::ParticleEffects>> {
 public:
  static void Describe(ComponentTypeBuilder<ParticleEffect>& type) {
    type.Name("ParticleEffect")
        .Field("looping", &ParticleEffect::looping)
        .Field("duration", &ParticleEffect::duration)
        .AtLeast(0)
        .Field("playOnActivate", &ParticleEffect::playOnActivate)
        .Field("emissionRate", &ParticleEffect::emissionRate)
        .Range(0, kMostParticles)
        .Field("burstCount", &ParticleEffect::burstCount)
        .Range(0, kMostParticles)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Range(0, kMostParticles)
        .Field("startLifetime", &ParticleEffect::startLifetime)
        .Range(0, kLongestLifetime)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("startSize", &ParticleEffect::startSize)
        .AtLeast(0)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("shapeRadius", &ParticleEffect::shapeRadius)
        .AtLeast(0)
        .Operation("Play", &ParticleEffect::Play)
        .Operation("Stop", &ParticleEffect::Stop)
        .Operation("Clear", &ParticleEffect::Clear)
        .Operation("Emit", &ParticleEffect::Emit);
  }

  // What a phone can carry for one effect: alive at once, in one burst, and
  // born a second.
  static constexpr int kMostParticles = 10000;
  static constexpr float kLongestLifetime = 100;  // seconds

  // A cycle lasts `duration` seconds; a looping effect starts the next one
  // at once, a non-looping one stops emitting.
  bool looping = false;
  float duration = 1;
  // Starts when its object becomes active.
  bool playOnActivate = true;
  float emissionRate = 10;  // particles a second while emitting
  int burstCount = 0;       // particles at the start of every cycle
  int maxParticles = 1000;  // births beyond this many alive are dropped
  float startLifetime = 1;  // seconds
  float startSpeed = 5;     // metres a second, outwards
  float startSize = 1;      // metres
  Color startColor = Color::White();
  float gravity = 0;      // downward acceleration, metres a second squared
  float shapeRadius = 1;  // particles start within a sphere this large

  // Starts emitting from the beginning of a cycle (and keeps the particles
  // already alive); does nothing while playing or while its object is
  // inactive.
  void Play();
  // Stops emitting; the particles alive live on unless cleared.
  void Stop(bool clearParticles = false);
  void Clear();
  // Particles now, playing or not: a burst on demand. An inactive effect
  // emits nothing.
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  // Playing, or some particle is still alive.
  bool IsAlive() const { return playing_ || !ages_.empty(); }
  int ParticleCount() const { return static_cast<int>(ages_.size()); }
  // Seconds into the current cycle.
  float CycleTime() const { return cycleTime_; }
  // The ages of the particles alive, oldest first, and how many the effect
  // has borne in all: the i-th alive is the (BornCount() - ParticleCount() +
  // i)-th born, a number a renderer can scatter it by, the same every frame.
  const std::deque<float>& Ages() const { return ages_; }
  std::uint64_t BornCount() const { return bornCount_; }

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  bool CanEmit() const;
  ParticleBudget& Budget() const { return GetEngine().GetRenderSettings().Particles(); }
  // Up to the limits; a count of particles, not necessarily a whole number
  // an int can hold.
  void Bear(double count);
  void Age(float seconds);
  void EmitOver(float seconds);
  // What the emission rate owes over the time, carrying the fraction.
  void BearAtRate(float seconds);

  bool playing_ = false;
  float cycleTime_ = 0;
  float unbornFraction_ = 0;  // of a particle the rate has owed so far
  std::deque<float> ages_;    // oldest first
  std::uint64_t bornCount_ = 0;
};

}  // namespace engine
