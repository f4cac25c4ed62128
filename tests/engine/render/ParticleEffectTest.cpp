/*
 * Checks the life of a particle effect: when it plays, how long its particles outlast it, and how
 * births are limited. Time advances through whole frames, and the tests compare state and counts
 * between them. Playing and being alive are separate: an effect stops playing at the end of its
 * duration or on Stop, but stays alive while particles remain. Births from rate, bursts and Emit
 * are held back by the effect's own limit, by a cap per effect and by a budget that effects share.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/EngineFixture.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Operations.h"

namespace engine::testing {
namespace {

class ParticleEffectTest : public EngineTest {
 protected:
  // Made quiet so each test says when it starts.
  ParticleEffect& MakeEffect(SceneObject* parent = nullptr) {
    // Dormant until Awaken, so that playOnActivate is already false when the effect becomes
    // active; on a live object it would start at once with its default settings.
    SceneObject& object = GetScene().CreateDormant("Dust", parent);
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    effect.playOnActivate = false;
    effect.duration = 1;
    // At 30 births a second and half a second of life, about 15 particles exist at a time once
    // births and deaths balance.
    effect.startLifetime = 0.5f;
    effect.emissionRate = 30;
    GetScene().Awaken(object);
    return effect;
  }
  // Frames are a thirtieth of a second. Adding a half before the cast rounds to the nearest count:
  // 0.9 s gives 27.5, cut to 27 frames.
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 30 + 0.5f)); }
  const ParticleBudget& Budget() { return engine.GetRenderSettings().Particles(); }
};

TEST_F(ParticleEffectTest, AOneShotPlaysForItsDurationAndLivesOnForItsParticlesLifetime) {
  ParticleEffect& effect = MakeEffect();
  effect.Play();
  RunSeconds(0.9f);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_GT(effect.ParticleCount(), 0);
  RunSeconds(0.2f);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(effect.IsAlive());
  RunSeconds(0.3f);
  EXPECT_TRUE(effect.IsAlive()) << "the last particles were born at 1 s";
  RunSeconds(0.3f);
  EXPECT_FALSE(effect.IsAlive());
  EXPECT_EQ(effect.ParticleCount(), 0);
}

TEST_F(ParticleEffectTest, ALoopingEffectPlaysUntilStopped) {
  ParticleEffect& effect = MakeEffect();
  effect.looping = true;
  // Without steady births the count shows bursts alone.
  effect.emissionRate = 0;
  effect.burstCount = 5;
  effect.Play();
  EXPECT_EQ(effect.ParticleCount(), 5) << "the first burst comes with Play";
  RunSeconds(2.2f);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.ParticleCount(), 5) << "each burst has died before the next";
  // Bursts came at 0, 1 and 2 s. At 2.2 s the third is 0.2 s into its cycle, and the second died
  // at 1.5 s.
  EXPECT_NEAR(effect.CycleTime(), 0.2f, 1e-3f);

  // Without the clearing flag the living particles run out their time: born at 2 s, they are gone
  // by 2.5 s, before the check at 2.6 s.
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(effect.IsAlive());
  RunSeconds(0.4f);
  EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, StoppingWithClearingEndsItAtOnce) {
  ParticleEffect& effect = MakeEffect();
  effect.Play();
  RunSeconds(0.5f);
  ASSERT_TRUE(effect.IsAlive());
  effect.Stop(true);
  EXPECT_FALSE(effect.IsAlive());
  // Play again starts a new cycle.
  effect.Play();
  RunSeconds(0.5f);
  EXPECT_TRUE(effect.IsPlaying());
  // Carrying on from the old position would put this effect at 1 s, the end of its duration,
  // instead of half way.
  EXPECT_NEAR(effect.CycleTime(), 0.5f, 1e-3f);
}

TEST_F(ParticleEffectTest, AnEffectThatEmitsNothingIsDeadOnceItStops) {
  ParticleEffect& effect = MakeEffect();
  effect.emissionRate = 0;
  effect.Play();
  RunSeconds(1.1f);
  // With no particles there is no lifetime to wait for, so being alive ends together with playing
  // at 1 s.
  EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, BirthsBeyondTheLimitAreDropped) {
  ParticleEffect& effect = MakeEffect();
  effect.burstCount = 50;
  effect.maxParticles = 20;
  effect.Play();
  EXPECT_EQ(effect.ParticleCount(), 20);
  RunSeconds(0.2f);
  // The steady rate would have added about 6 births by now, and no particle of the burst is old
  // enough to have made room.
  EXPECT_EQ(effect.ParticleCount(), 20);
  effect.Emit(5);
  EXPECT_EQ(effect.ParticleCount(), 20);
}

// Settings far outside what content means still end the frame at the limit,
// however many particles or cycles the frame would have held.
TEST_F(ParticleEffectTest, ExtremeRatesCyclesAndFramesStillFillOnlyUpToTheLimit) {
  struct Case {
    const char* name;
    float emissionRate;
    float duration;
    int burstCount;
    float frameTime;
  };
  // The rate of 1e12 asks for some 3e10 births in one frame, more than an int holds. A cycle of
  // 1e-9 s is smaller than the step between neighbouring floats near 1/30, so adding it to the
  // time changes nothing. The last case packs about 1e9 cycles into a frame. Counting births or
  // cycles one by one would not end in reasonable time.
  const Case cases[] = {
      {"RateBeyondAnyWholeNumber", 1e12f, 1, 0, kFrameTime},
      {"EndlessRate", std::numeric_limits<float>::infinity(), 1, 0, kFrameTime},
      {"CycleTooShortToTellApartFromItsFrame", 0, 1e-9f, 1, kFrameTime},
      {"FrameOfCountlessCycles", 0, 0.001f, 1, 1e6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleEffect& effect = MakeEffect();
    effect.looping = true;
    effect.maxParticles = 50;
    // Longer than the largest frame of 1e6 s, so no particle dies and the count has to end exactly
    // at the limit.
    effect.startLifetime = 1e10f;
    effect.emissionRate = c.emissionRate;
    effect.duration = c.duration;
    effect.burstCount = c.burstCount;
    effect.Play();
    engine.RunFrame(c.frameTime);
    EXPECT_EQ(effect.ParticleCount(), 50);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_GE(effect.CycleTime(), 0.0f);
    // The cycle time stays below the duration, so rounding must not leave it equal to a full
    // cycle.
    EXPECT_LT(effect.CycleTime(), c.duration);
  }
}

// Code may write any limit; one effect still holds no more than a phone
// can carry.
TEST_F(ParticleEffectTest, NoLimitWrittenByCodeLetsOneEffectPassItsCap) {
  constexpr int kCap = ParticleEffect::kMostParticles;
  ParticleEffect& effect = MakeEffect();
  effect.looping = true;
  effect.maxParticles = std::numeric_limits<int>::max();
  // The burst alone asks for twice the cap, so the cap must hold within Play, before a frame has
  // run.
  effect.burstCount = 2 * kCap;
  effect.emissionRate = 1e9f;
  effect.startLifetime = 1e10f;
  effect.Play();
  EXPECT_EQ(effect.ParticleCount(), kCap);
  RunFrames(3);
  EXPECT_EQ(effect.ParticleCount(), kCap);
  // Added to the particles already held, this request would pass the range of int; it still has to
  // add none.
  effect.Emit(std::numeric_limits<int>::max());
  EXPECT_EQ(effect.ParticleCount(), kCap);
}

// However many effects there are, together they hold no more than the
// budget; what one gives back, by deaths, clearing, hiding or going,
// another may take.
TEST_F(ParticleEffectTest, AllEffectsTogetherHoldNoMoreThanTheBudget) {
  constexpr int kCap = ParticleEffect::kMostParticles;
  std::vector<ParticleEffect*> effects;
  // The loop makes one effect more than the budget can fill. The last one getting nothing relies
  // on the cap dividing the budget evenly.
  for (int i = 0; i <= ParticleBudget::kMostParticles / kCap; ++i) {
    ParticleEffect& effect = MakeEffect();
    effect.maxParticles = kCap;
    effect.Emit(kCap);
    effects.push_back(&effect);
  }
  EXPECT_EQ(Budget().Held(), ParticleBudget::kMostParticles);
  EXPECT_EQ(effects.back()->ParticleCount(), 0) << "the budget is spent";

  // Three ways of giving particles back: clearing, deactivating and destroying, a full cap each
  // time.
  effects[0]->Clear();
  effects[1]->Object().SetActive(false);
  GetScene().Destroy(effects[2]->Object());
  // One frame is far shorter than the half second lifetime, so the only particles returned are
  // those of the three effects above.
  RunFrames(1);
  EXPECT_EQ(Budget().Held(), ParticleBudget::kMostParticles - 3 * kCap);
  effects.back()->Emit(kCap);
  EXPECT_EQ(effects.back()->ParticleCount(), kCap);

  // Nothing here was played, so no new births follow, and 0.6 s outlasts even the burst emitted
  // last.
  RunSeconds(0.6f);
  EXPECT_EQ(Budget().Held(), 0) << "every particle has died";
}

TEST_F(ParticleEffectTest, AnEmittedBurstKeepsAStoppedEffectAliveForALifetime) {
  ParticleEffect& effect = MakeEffect();
  // Emit works without Play: it adds particles at once and leaves the effect stopped, so being
  // alive rests on their lifetime alone.
  effect.Emit(3);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_EQ(effect.ParticleCount(), 3);
  RunSeconds(0.4f);
  EXPECT_TRUE(effect.IsAlive());
  RunSeconds(0.2f);
  EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, AnInactiveEffectNeitherPlaysNorKeepsItsParticles) {
  SceneObject& holder = GetScene().CreateObject("Holder");
  ParticleEffect& effect = MakeEffect(&holder);
  effect.Play();
  RunSeconds(0.3f);
  // Deactivating the parent is enough to drop the particles, and while it stays inactive Play and
  // Emit have no effect.
  holder.SetActive(false);
  EXPECT_FALSE(effect.IsAlive());
  effect.Play();
  effect.Emit(4);
  EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, ItStartsOnActivationWhenAskedTo) {
  SceneObject& object = GetScene().CreateObject("Sparks");
  // Inactive before the component is added, so the activation that starts the effect is the one
  // further down. MakeEffect is avoided because it turns playOnActivate off.
  object.SetActive(false);
  ParticleEffect& effect = object.AddComponent<ParticleEffect>();
  EXPECT_FALSE(effect.IsPlaying());
  object.SetActive(true);
  EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, ContentCanPlayAndStopItByName) {
  ParticleEffect& effect = MakeEffect();
  EXPECT_EQ(CallOperation(effect.Object(), "Play"), 1);
  EXPECT_TRUE(effect.IsPlaying());
  RunSeconds(0.2f);
  // The extra argument reaches Stop as its clearing flag; without it the particles of the last 0.2
  // s would keep the effect alive.
  CallOperation(effect.Object(), "Stop", true);
  EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, ACopyOfAPlayingEffectStartsOnItsOwn) {
  ParticleEffect& original = MakeEffect();
  original.looping = true;
  original.Play();
  RunSeconds(0.5f);
  ParticleEffect& copy = *GetScene().Instantiate(original.Object()).GetComponent<ParticleEffect>();
  // Settings such as looping are copied, but the particles and the running cycle stay with the
  // original.
  EXPECT_FALSE(copy.IsAlive());
  EXPECT_TRUE(copy.looping);
}

}  // namespace
}  // namespace engine::testing
