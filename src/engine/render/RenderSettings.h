#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleBudget.h"
#include "engine/render/RenderList.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleEffect;

enum class FogMode { Linear, Exponential };

// Scene-wide look: the sky, the light every surface gets, fog; and the
// running cameras, renderers and effects a renderer draws, in creation order.
class RenderSettings {
 public:
  // The game turns the sky by writing the float "_Rotation" (degrees) on it.
  std::shared_ptr<Material> skyMaterial;
  Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
  // The way the sunlight travels, unit length.
  Vector3 sunDirection = Quaternion::Euler(50, -30, 0) * Vector3::Forward();
  Color sunColor{1.0f, 0.96f, 0.84f, 1.0f};
  float sunIntensity = 1;

  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Linear fog goes from none at fogStart to full at fogEnd (distances from
  // the camera); exponential fog keeps exp(-density * distance) of a surface.
  float fogStart = 0;
  float fogEnd = 300;
  float fogDensity = 0.01f;

  RenderList<Camera>& Cameras() { return cameras_; }
  RenderList<MeshRenderer>& MeshRenderers() { return meshRenderers_; }
  RenderList<ParticleEffect>& ParticleEffects() { return particleEffects_; }
  ParticleBudget& Particles() { return particles_; }
  // Handed out by the members above in their OnCreate, so a template copy
  // ranks after what existed before it.
  std::uint64_t NextCreationRank() { return nextCreationRank_++; }

 private:
  RenderList<Camera> cameras_;
  RenderList<MeshRenderer> meshRenderers_;
  RenderList<ParticleEffect> particleEffects_;
  ParticleBudget particles_;
  std::uint64_t nextCreationRank_ = 1;
};

}  // namespace engine
