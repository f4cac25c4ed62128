#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "render/gl/GpuMesh.h"
#include "render/gl/ScreenQuad.h"
#include "render/gl/Texture.h"
#include "render/scene/DebugDraw.h"
#include "render/scene/DrawList.h"
#include "render/scene/FrameLighting.h"
#include "render/scene/ParticleRenderer.h"
#include "render/scene/SceneShaders.h"
#include "render/scene/ShadowMap.h"
#include "render/scene/SkyRenderer.h"
#include "render/scene/StaticBatches.h"
#include "render/ui/InterfaceRenderer.h"

namespace render {

// What the last frame cost.
struct FrameStats {
  int drawCalls = 0;
  std::size_t triangles = 0;
  int renderers = 0;  // drawn after culling
};

// Draws one frame of the engine's world as its main camera sees it, then
// the interface over it, into the framebuffer bound when called. Reads the
// engine and never changes it: a run draws the same whether it is drawn or
// not. Needs a current GL ES 3.0 context for its whole life.
class FrameRenderer {
 public:
  // Null, with the reason, when a shader does not build on this context.
  static std::unique_ptr<FrameRenderer> Create(std::string& problem);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  void Draw(engine::Engine& engine, int width, int height);
  const FrameStats& LastStats() const { return stats_; }
  // Wireframes of the colliders and of the balls given over the frames that
  // follow, until turned off.
  void SetDebugDraw(bool on, std::vector<DebugSphere> spheres = {});

 private:
  explicit FrameRenderer(std::unique_ptr<SceneShaders> shaders);

  void DrawScene(engine::Engine& engine, const engine::Camera& camera, int width, int height);
  void DrawShadows(const engine::RenderSettings& settings, const std::vector<Batch>& casters, const Frustum& sun);
  void DrawSurfaces(const engine::RenderSettings& settings, const std::vector<Batch>& batches, const Frustum& view);
  void UseMaterial(ShaderProgram& program, const Batch& batch);
  void UseMainTexture(ShaderProgram& program, const engine::TextureSlot& main);
  void DrawStatic(ShaderProgram& program, const FrameLighting& lighting, const engine::RenderSettings& settings,
                  const StaticBatch& batch);
  void DrawBatch(ShaderProgram& program, const FrameLighting& lighting, const engine::RenderSettings& settings,
                 const Batch& batch);
  // Puts every batch's instances into the frame's instance buffer.
  void Upload(std::vector<Batch>& first, std::vector<Batch>& second);

  std::unique_ptr<SceneShaders> shaders_;
  MeshCache meshes_;
  TextureCache textures_;
  ShadowMap shadowMap_;
  StaticBatches statics_;
  SkyRenderer sky_;
  ScreenQuad quad_;
  ParticleRenderer particles_{quad_};
  DebugDraw debug_;
  bool debugDraw_ = false;
  std::vector<DebugSphere> debugSpheres_;
  InterfaceRenderer interface_;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<InstanceData> staging_;
  FrameLighting lighting_;
  FrameStats stats_;
};

}  // namespace render
