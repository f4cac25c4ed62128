#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

namespace {

constexpr int kRenderers = 5'000;

void Quiet(engine::Engine& engine) { engine.GetLog().SetEchoToStandardError(false); }

// Renderers made before and after the field, so its members rejoin mid-list.
engine::SceneObject& MakeFieldAmongRenderers(engine::Scene& scene) {
  scene.CreateObject("Before").AddComponent<engine::MeshRenderer>();
  engine::SceneObject& field = scene.CreateObject("Field");
  for (int i = 0; i < kRenderers; ++i) scene.CreateObject("Crop", &field).AddComponent<engine::MeshRenderer>();
  for (int i = 0; i < kRenderers; ++i) scene.CreateObject("After").AddComponent<engine::MeshRenderer>();
  return field;
}

// A harvested field hidden and shown again: every renderer leaves its list
// and comes back in creation order among the others.
void BM_HideAndShowAFieldOfRenderers(benchmark::State& state) {
  engine::Engine engine;
  Quiet(engine);
  engine::SceneObject& field = MakeFieldAmongRenderers(engine.GetScene());
  for (auto _ : state) {
    field.SetActive(false);
    field.SetActive(true);
  }
  benchmark::DoNotOptimize(engine.GetRenderSettings().MeshRenderers().Members().size());
}
BENCHMARK(BM_HideAndShowAFieldOfRenderers);

// A rock's wear stages rebuilt, or a stage's round shapes made at load.
void BM_BuildSphereMesh(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::BuildSphereMesh(0.5f, 24, 16));
}
BENCHMARK(BM_BuildSphereMesh);

// Counters that follow objects on screen, one projection each a frame.
void BM_WorldToScreenPoint(benchmark::State& state) {
  engine::Engine engine;
  Quiet(engine);
  engine::Camera& camera = engine.GetScene().CreateObject("Eye").AddComponent<engine::Camera>();
  camera.GetTransform().SetPosition(engine::Vector3(0, 12, -10));
  camera.GetTransform().SetEulerAngles(engine::Vector3(50, 0, 0));
  std::vector<engine::Vector3> points;
  for (int i = 0; i < 1000; ++i) points.emplace_back(static_cast<float>(i % 40), 0, static_cast<float>(i / 40));
  for (auto _ : state) {
    for (const engine::Vector3& point : points) benchmark::DoNotOptimize(camera.WorldToScreenPoint(point));
  }
}
BENCHMARK(BM_WorldToScreenPoint);

}  // namespace
