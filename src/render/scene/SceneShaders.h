#pragma once

#include <array>
#include <memory>
#include <string>

#include "render/gl/ShaderProgram.h"
#include "render/scene/SurfaceKind.h"

namespace render {

// Every program the scene is drawn with, built once for a context.
class SceneShaders {
 public:
  // Null, with the first shader's problem, when one does not build.
  static std::unique_ptr<SceneShaders> Build(std::string& problem);

  ShaderProgram& Surface(SurfaceKind kind) { return *surfaces_[static_cast<std::size_t>(kind)]; }
  // Depth from the sun, for the surfaces that cast shadows.
  ShaderProgram& Shadow(SurfaceKind kind) { return kind == SurfaceKind::Grass ? *grassShadow_ : *shadow_; }
  ShaderProgram& Sky() { return *sky_; }
  ShaderProgram& Particle() { return *particle_; }
  ShaderProgram& Line() { return *line_; }

 private:
  SceneShaders() = default;

  std::array<std::unique_ptr<ShaderProgram>, 4> surfaces_;
  std::unique_ptr<ShaderProgram> shadow_;
  std::unique_ptr<ShaderProgram> grassShadow_;
  std::unique_ptr<ShaderProgram> sky_;
  std::unique_ptr<ShaderProgram> particle_;
  std::unique_ptr<ShaderProgram> line_;
};

}  // namespace render
