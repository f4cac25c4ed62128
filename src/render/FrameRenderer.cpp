/*
 * Draws a frame in passes: shadow depth from the sun, sky, surfaces, particles, optional debug
 * lines, and last the interface. DrawScene first fits the shadow map and fills lighting_, which
 * the later passes share, then picks renderers separately for the camera and for the sun. Both
 * picks go into one instance buffer before either is drawn, as each batch finds its part by
 * firstInstance. The passes share GL state, so each sets what it needs and puts back what would
 * upset the next.
 */
#include "render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Trigonometry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace render {

namespace {

// How far from the camera shadows are drawn: the near part of the view,
// where the player plays.
constexpr float kShadowDistance = 40;

// The ball round what the view shows of the world up to the shadow
// distance: its near corners and where its far corners meet the ground (a
// camera looking down sees the ground well before that distance), so the
// map spends its texels, and the casters their draws, on what is seen.
engine::Sphere ShadowedPart(const engine::Camera& camera, float aspect, float groundHeight) {
  const engine::Transform& transform = camera.GetTransform();
  const engine::Vector3 eye = transform.Position();
  const float reach = std::min(kShadowDistance, camera.farClipPlane);
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * engine::kDeg2Rad);
  std::vector<engine::Vector3> points;
  for (const float x : {-1.0f, 1.0f}) {
    for (const float y : {-1.0f, 1.0f}) {
      // The forward part of this ray is exactly 1, so multiplying it by a distance gives a point
      // at that depth in front of the camera, not at that length along the ray.
      const engine::Vector3 along =
          transform.Forward() + transform.Right() * (x * tanHalf * aspect) + transform.Up() * (y * tanHalf);
      // Only a ray that clearly points down can meet the ground; a level or rising one runs to the
      // full reach. From 10 above the ground with along.y at -0.5, the ground is met at depth 20.
      // The clamp below keeps the result between the near plane and the reach.
      const float toGround = along.y < -1e-4f ? (groundHeight - eye.y) / along.y : reach;
      points.push_back(eye + along * camera.nearClipPlane);
      points.push_back(eye + along * std::clamp(toGround, camera.nearClipPlane, reach));
    }
  }
  engine::Aabb box{points.front(), points.front()};
  for (const engine::Vector3& point : points) box = box.Union({point, point});
  const engine::Vector3 centre = box.Center();
  // The radius starts at 1, so the ball keeps a usable size even when the points lie close
  // together.
  float radius = 1;
  for (const engine::Vector3& point : points) radius = std::max(radius, (point - centre).Length());
  return {centre, radius};
}

}  // namespace

std::unique_ptr<FrameRenderer> FrameRenderer::Create(std::string& problem) {
  std::unique_ptr<SceneShaders> shaders = SceneShaders::Build(problem);
  if (!shaders) return nullptr;
  // The shaders are built before the renderer, so none exists without them. The constructor is
  // private, which rules out make_unique.
  return std::unique_ptr<FrameRenderer>(new FrameRenderer(std::move(shaders)));
}

FrameRenderer::FrameRenderer(std::unique_ptr<SceneShaders> shaders) : shaders_(std::move(shaders)) {
  gl().GenBuffers(1, &instanceBuffer_);
}

FrameRenderer::~FrameRenderer() { gl().DeleteBuffers(1, &instanceBuffer_); }

void FrameRenderer::Draw(engine::Engine& engine, int width, int height) {
  GLint target = 0;
  // The interface must land in the framebuffer the caller bound, whatever the scene's passes bind
  // in between.
  gl().GetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  stats_ = {};
  const engine::Camera* camera = engine::Camera::Main(engine);
  if (camera != nullptr) {
    DrawScene(engine, *camera, width, height);
  } else {
    // Without a main camera the frame is black, and the interface is still drawn over it.
    gl().ClearColor(0, 0, 0, 1);
    gl().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  const GlFunctions& g = gl();
  g.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  g.Viewport(0, 0, width, height);
  g.Enable(GL_DEPTH_TEST);
  g.DepthFunc(GL_LEQUAL);
  g.DepthMask(GL_FALSE);
  g.Disable(GL_CULL_FACE);
  g.Enable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 +
  // 1 * 0.5 = 1.
  g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  stats_.drawCalls += interface_.Draw({engine, width, height});
  // Clearing depth obeys this mask, so leaving it off would make the clear for a frame without a
  // camera miss the depth buffer.
  g.DepthMask(GL_TRUE);
  g.BindVertexArray(0);
}

void FrameRenderer::DrawScene(engine::Engine& engine, const engine::Camera& camera, int width, int height) {
  GLint target = 0;
  gl().GetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  // The engine's triangles run clockwise seen from the front.
  gl().FrontFace(GL_CW);
  const engine::RenderSettings& settings = engine.GetRenderSettings();
  // A height of 0 counts as 1, which avoids dividing by zero.
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const engine::Matrix4x4 projection =
      engine::Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
  lighting_.viewProjection = projection * camera.ViewMatrix();
  lighting_.cameraPosition = camera.GetTransform().Position();
  lighting_.time = static_cast<float>(engine.GetTime().Now());
  const engine::Sphere shadowed = ShadowedPart(camera, aspect, engine.GetPhysics().Ground().value_or(0));
  // The map is fitted before its matrices are read, here for the lighting and further down for the
  // sun's culling.
  shadowMap_.Fit(settings.sunDirection, shadowed.center, shadowed.radius);
  lighting_.shadowMatrix = shadowMap_.ShadowMatrix();
  lighting_.shadows = true;

  std::vector<DrawnRenderer> renderers = CollectRenderers(engine.GetRenderSettings());
  // Runs before the two filters below read the batched mark. Batched renderers are left out of
  // both lists because statics_ draws them merged.
  statics_.Update(renderers);
  const Frustum view(lighting_.viewProjection);
  const Frustum sun(shadowMap_.ViewProjection());
  std::vector<Batch> seen = Batches(
      renderers, [&view](const DrawnRenderer& r) { return !r.batched && view.MayContain(r.bounds); },
      lighting_.cameraPosition);
  // Casters are tested against the sun's view, not the camera's, since an object out of sight can
  // still throw a shadow into sight.
  std::vector<Batch> casters = Batches(
      renderers, [&sun](const DrawnRenderer& r) { return !r.batched && CastsShadow(r) && sun.MayContain(r.bounds); },
      lighting_.cameraPosition);
  // Counts only what the camera may see; casters add to the draw calls and triangles but not to
  // this figure.
  for (const Batch& batch : seen) stats_.renderers += static_cast<int>(batch.instances.size());
  Upload(seen, casters);

  DrawShadows(settings, casters, sun);
  const GlFunctions& g = gl();
  g.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  g.Viewport(0, 0, width, height);
  const engine::Color& background = camera.backgroundColor;
  g.ClearColor(background.r, background.g, background.b, 1);
  g.DepthMask(GL_TRUE);
  g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const engine::Transform& eye = camera.GetTransform();
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * engine::kDeg2Rad);
  // Right and up are scaled to half the view's width and height at depth 1, so forward plus or
  // minus them gives the rays through the corners of the view.
  sky_.Draw(shaders_->Sky(), settings, {eye.Forward(), eye.Right() * (tanHalf * aspect), eye.Up() * tanHalf},
            textures_);
  DrawSurfaces(settings, seen, view);
  stats_.drawCalls += particles_.Draw(shaders_->Particle(), engine.GetRenderSettings(),
                                      {lighting_.viewProjection, eye.Right(), eye.Up()});
  if (debugDraw_) stats_.drawCalls += debug_.Draw(shaders_->Line(), engine, debugSpheres_, lighting_.viewProjection);
}

void FrameRenderer::SetDebugDraw(bool on, std::vector<DebugSphere> spheres) {
  debugDraw_ = on;
  debugSpheres_ = std::move(spheres);
}

void FrameRenderer::Upload(std::vector<Batch>& first, std::vector<Batch>& second) {
  staging_.clear();
  for (std::vector<Batch>* batches : {&first, &second}) {
    for (Batch& batch : *batches) {
      // Counted in instances from the start of the buffer: batches of 3 and 5 in the first list
      // and one of 2 in the second start at 0, 3 and 8.
      batch.firstInstance = staging_.size();
      staging_.insert(staging_.end(), batch.instances.begin(), batch.instances.end());
    }
  }
  const GlFunctions& g = gl();
  g.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(staging_.size() * sizeof(InstanceData));
  // Grows to twice the need, so a slowly growing scene does not reallocate every frame: 100
  // instances against room for 80 make room for 200. The old contents may go, as the whole frame
  // is written afterwards. The buffer never shrinks.
  if (staging_.size() > instanceCapacity_) {
    instanceCapacity_ = staging_.size() * 2;
    g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                 GL_STREAM_DRAW);
  }
  if (bytes > 0) g.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, staging_.data());
}

void FrameRenderer::DrawShadows(const engine::RenderSettings& settings, const std::vector<Batch>& casters,
                                const Frustum& sun) {
  const GlFunctions& g = gl();
  shadowMap_.BeginDrawing();
  g.Enable(GL_DEPTH_TEST);
  g.DepthFunc(GL_LEQUAL);
  g.Disable(GL_BLEND);
  g.Disable(GL_CULL_FACE);
  // Only depth matters to a shadow map. Colour writes must come back on at the end, since the
  // clear that follows obeys this mask too.
  g.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  g.Enable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the sun, more on steep slopes, so that a lit
  // surface does not shadow itself.
  g.PolygonOffset(1.5f, 3.0f);
  // A copy takes the sun's matrix, because lighting_ must keep the camera's for the passes after
  // this one.
  FrameLighting fromSun = lighting_;
  fromSun.viewProjection = shadowMap_.ViewProjection();
  for (const Batch& batch : casters) DrawBatch(shaders_->Shadow(batch.kind), fromSun, settings, batch);
  for (const StaticBatch& batch : statics_.Casters()) {
    if (sun.MayContain(batch.bounds)) DrawStatic(shaders_->Shadow(SurfaceKind::Standard), fromSun, settings, batch);
  }
  g.Disable(GL_POLYGON_OFFSET_FILL);
  g.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void FrameRenderer::DrawSurfaces(const engine::RenderSettings& settings, const std::vector<Batch>& batches,
                                 const Frustum& view) {
  const GlFunctions& g = gl();
  g.Enable(GL_DEPTH_TEST);
  g.DepthFunc(GL_LEQUAL);
  g.Disable(GL_CULL_FACE);
  shadowMap_.Bind(unit::kShadow);
  g.Disable(GL_BLEND);
  g.DepthMask(GL_TRUE);
  // Merged batches are culled whole by their bounds, so one visible member draws and counts them
  // all.
  for (const StaticBatch& batch : statics_.Surfaces()) {
    if (!view.MayContain(batch.bounds)) continue;
    stats_.renderers += static_cast<int>(batch.members.size());
    DrawStatic(shaders_->Surface(batch.key.kind), lighting_, settings, batch);
  }
  for (const Batch& batch : batches) {
    if (batch.blended) {
      g.Enable(GL_BLEND);
      g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces are still tested against depth but do not write it, so they cannot hide
      // something drawn later behind them.
      g.DepthMask(GL_FALSE);
    } else {
      g.Disable(GL_BLEND);
      g.DepthMask(GL_TRUE);
    }
    DrawBatch(shaders_->Surface(batch.kind), lighting_, settings, batch);
  }
  // The last batch may have been a blended one, which leaves depth writes off.
  g.DepthMask(GL_TRUE);
}

void FrameRenderer::UseMaterial(ShaderProgram& program, const Batch& batch) {
  const engine::Material* material = batch.material.get();
  // A batch may have no material; it then gets an empty texture slot, and water takes the default
  // colours below.
  const auto slot = [material](std::string_view name) {
    return material != nullptr ? material->GetTexture(name) : engine::TextureSlot{};
  };
  const engine::Aabb& bounds = batch.mesh->Bounds();
  program.Set("uMeshHeight", engine::Vector2(bounds.min.y, bounds.max.y));
  if (batch.kind == SurfaceKind::Water) {
    const engine::TextureSlot bump = slot("_BumpMap");
    program.Set("uBumpTransform", engine::Vector4(bump.scale.x, bump.scale.y, bump.offset.x, bump.offset.y));
    program.Set("uBumpIsPicture", bump.picture && bump.picture->pixels ? 1.0f : 0.0f);
    program.Set("uBumpMap", unit::kMain);
    // The bump map takes the main texture's unit, which is free because water returns before
    // UseMainTexture. It is asked for as stored, while main textures are asked for as linear.
    textures_.For(bump.picture, TextureEncoding::AsStored).Bind(unit::kMain);
    const engine::Color tint = material != nullptr ? material->MainColor() : engine::Color::White();
    const engine::Color* deep = material != nullptr ? material->Find<engine::Color>("_DeepColor") : nullptr;
    const engine::Color* foam = material != nullptr ? material->Find<engine::Color>("_FoamColor") : nullptr;
    // Without a deep colour of its own, water darkens its tint, red the most: a white tint gives
    // (0.35, 0.5, 0.7) before the change to linear.
    program.Set("uDeepColor",
                Linear(deep != nullptr ? *deep : engine::Color(tint.r * 0.35f, tint.g * 0.5f, tint.b * 0.7f)));
    program.Set("uFoamColor", Linear(foam != nullptr ? *foam : engine::Color(0.92f, 0.97f, 1.0f)));
    return;
  }
  UseMainTexture(program, MainTexture(material, *batch.mesh));
}

void FrameRenderer::UseMainTexture(ShaderProgram& program, const engine::TextureSlot& main) {
  program.Set("uMainTexTransform", engine::Vector4(main.scale.x, main.scale.y, main.offset.x, main.offset.y));
  textures_.For(main.picture, TextureEncoding::Linear).Bind(unit::kMain);
}

void FrameRenderer::DrawStatic(ShaderProgram& program, const FrameLighting& lighting,
                               const engine::RenderSettings& settings, const StaticBatch& batch) {
  // GL ES 3.0 sets uniforms on the program in use, so this comes before the lighting and material
  // values.
  program.Use();
  lighting.Apply(program, settings);
  UseMainTexture(program, batch.key.texture);
  batch.merged->Draw();
  ++stats_.drawCalls;
  stats_.triangles += batch.merged->IndexCount() / 3;
}

void FrameRenderer::DrawBatch(ShaderProgram& program, const FrameLighting& lighting,
                              const engine::RenderSettings& settings, const Batch& batch) {
  program.Use();
  lighting.Apply(program, settings);
  UseMaterial(program, batch);
  const GpuMesh& mesh = meshes_.For(batch.mesh);
  mesh.Bind();
  // Points the instance attributes at this batch's part of the shared buffer, so Upload must have
  // run for this frame first.
  mesh.UseInstances(instanceBuffer_, batch.firstInstance);
  mesh.DrawInstanced(static_cast<int>(batch.instances.size()));
  ++stats_.drawCalls;
  // Three indices make a triangle, drawn once per instance: 36 indices and 10 instances count as
  // 120.
  stats_.triangles += mesh.IndexCount() / 3 * batch.instances.size();
}

}  // namespace render
