#include "world/Ore.h"

#include "engine/core/GameTime.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

constexpr float kRespawnSeconds = 10.0f;

}  // namespace

void Ore::Describe(engine::ComponentTypeBuilder<Ore>& type) {
  type.Name("Ore")
      .Field("cooldownImage", &Ore::cooldownImage)
      .Required()
      .Field("hitParticle", &Ore::hitParticle)
      .Field("spwnParticle", &Ore::spwnParticle)
      .Required()
      .Field("smallBlockPrefab", &Ore::smallBlockPrefab)
      .Field("oreMeshes", &Ore::oreMeshes)
      .Required();
  DescribeWearFields(type);
}

Ore::Ore() {
  idleShakeStrength = 1.5f;
  forceStrength = 7.0f;
  upwardStrength = 1.8f;
}

Ore::PieceLaunch Ore::Launch() const { return {0.8f, 90.0f}; }

void Ore::OnSetUpWhole() {
  PlaySpawnParticle();
  if (engine::Image* image = cooldownImage.Get()) image->Object().SetActive(false);
}

void Ore::OnHit() {
  if (engine::ParticleEffect* effect = spwnParticle.Get()) effect->Stop();
}

// Counted frame by frame from the frame of the hit, so the image empties
// with the frames actually shown.
engine::Routine Ore::Respawn() {
  if (engine::Image* image = cooldownImage.Get()) {
    image->fillAmount = 1;
    image->Object().SetActive(true);
  }
  float elapsed = 0;
  do {
    elapsed += GetTime().DeltaTime();
    // The last frame may go a hair below zero; the image shows that empty.
    if (engine::Image* image = cooldownImage.Get()) image->fillAmount = 1 - elapsed / kRespawnSeconds;
    co_await engine::NextFrame();
  } while (elapsed < kRespawnSeconds);
  if (engine::Image* image = cooldownImage.Get()) image->Object().SetActive(false);
  health = maxHealth;
  UpdateMesh();
  StartHitShake();
  PlaySpawnParticle();
}

void Ore::PlaySpawnParticle() {
  if (engine::ParticleEffect* effect = spwnParticle.Get()) effect->Play();
}

}  // namespace game
