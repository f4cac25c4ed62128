#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MeadowRun.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "render/OffscreenRenderer.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Seconds the bot plays before the frames are timed: it is harvesting the
// first field by then.
constexpr int kWarmUpFrames = 20 * 30;
// From high over the first field's south edge (it runs x -15..15, z -15..5),
// looking down at its middle, so all of it is in the portrait view.
const engine::Vector3 kOverview{0, 40, -33};
constexpr float kOverviewPitch = 55;

std::unique_ptr<render::OffscreenRenderer> OpenOrSkip(benchmark::State& state) {
  std::string problem;
  std::unique_ptr<render::OffscreenRenderer> drawing = render::OffscreenRenderer::Open(kWidth, kHeight, problem);
  if (!drawing) state.SkipWithError(("cannot draw here: " + problem).c_str());
  return drawing;
}

void Report(benchmark::State& state, const render::OffscreenRenderer& drawing) {
  const render::FrameStats& stats = drawing.LastStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["renderers"] = stats.renderers;
  state.SetLabel(drawing.DeviceName() + ", " + std::to_string(drawing.Samples()) + "x MSAA");
}

void LookOverTheFirstField(engine::Engine& engine) {
  engine::Camera* camera = engine::Camera::Main(engine);
  camera->GetTransform().SetPosition(kOverview);
  camera->GetTransform().SetRotation(engine::Quaternion::Euler(kOverviewPitch, 0, 0));
}

// A frame of the meadow under the bot, drawn at a phone's size with the
// whole first field in view; the game's frame is not timed.
void BM_MeadowFrame(benchmark::State& state) {
  const std::unique_ptr<render::OffscreenRenderer> drawing = OpenOrSkip(state);
  if (!drawing) return;
  MeadowRun run;
  for (int frame = 0; frame < kWarmUpFrames; ++frame) run.Frame();
  for (auto _ : state) {
    state.PauseTiming();
    run.Frame();
    LookOverTheFirstField(run.engine);
    state.ResumeTiming();
    drawing->DrawOnly(run.engine);
  }
  Report(state, *drawing);
}
BENCHMARK(BM_MeadowFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

// The first field planted with N more tufts, copies of the meadow's own
// (their mesh, material and colours), over the same view: the draw calls
// stay what they were, only the instances grow.
void BM_MeadowWithTufts(benchmark::State& state) {
  const std::unique_ptr<render::OffscreenRenderer> drawing = OpenOrSkip(state);
  if (!drawing) return;
  MeadowRun run;
  run.Frame();
  const engine::SceneObject* model = run.engine.GetScene().FindWithTag("Grass");
  const auto* renderer = model->GetComponent<engine::MeshRenderer>();
  const auto* filter = model->GetComponent<engine::MeshFilter>();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& tuft = run.engine.GetScene().CreateObject("Planted");
    tuft.GetTransform().SetPosition({-14.5f + 0.3f * static_cast<float>(i % 100),
                                     0, -14.5f + 0.2f * static_cast<float>(i / 100 % 100)});
    tuft.AddComponent<engine::MeshFilter>().mesh = filter->mesh;
    auto& planted = tuft.AddComponent<engine::MeshRenderer>();
    planted.SetSharedMaterial(renderer->SharedMaterial());
    planted.SetPropertyBlock(renderer->PropertyBlock());
  }
  LookOverTheFirstField(run.engine);
  for (auto _ : state) drawing->DrawOnly(run.engine);
  Report(state, *drawing);
}
BENCHMARK(BM_MeadowWithTufts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
