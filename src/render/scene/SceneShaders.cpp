/*
 * Builds the nine programs of the scene as all or nothing, which is what lets the accessors
 * dereference their pointers without a check.
 */
#include "render/scene/SceneShaders.h"

#include "render/shaders/ShaderLibrary.h"

namespace render {

std::unique_ptr<SceneShaders> SceneShaders::Build(std::string& problem) {
  std::unique_ptr<SceneShaders> shaders(new SceneShaders());
  // Surface slots are indexed by the enum's value, so a new SurfaceKind needs a row here and a
  // larger array.
  const std::pair<std::unique_ptr<ShaderProgram>*, ShaderSource> wanted[] = {
      {&shaders->surfaces_[static_cast<std::size_t>(SurfaceKind::Standard)], StandardShader()},
      {&shaders->surfaces_[static_cast<std::size_t>(SurfaceKind::Grass)], GrassShader()},
      {&shaders->surfaces_[static_cast<std::size_t>(SurfaceKind::Water)], WaterShader()},
      {&shaders->surfaces_[static_cast<std::size_t>(SurfaceKind::Unlit)], UnlitShader()},
      {&shaders->shadow_, ShadowShader()},
      {&shaders->grassShadow_, GrassShadowShader()},
      {&shaders->sky_, SkyShader()},
      {&shaders->particle_, ParticleShader()},
      {&shaders->line_, LineShader()},
  };
  for (const auto& [program, source] : wanted) {
    *program = ShaderProgram::Build(source, problem);
    // Returning here also destroys the programs already built, which `shaders` owns.
    if (!*program) return nullptr;
  }
  return shaders;
}

}  // namespace render
