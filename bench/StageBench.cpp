#include <benchmark/benchmark.h>

#include <string>

#include "content/StageBuilder.h"
#include "content/StageFile.h"
#include "content/StageReader.h"
#include "engine/Engine.h"
#include "runner/ComponentCatalog.h"

namespace {

// A field of `count` tufts in rows, each a trigger box with a mesh and a
// material, under parents of 100, plus a template and a counter panel whose
// button is bound by id: the shape and size of a big harvesting stage.
std::string FieldStage(int count) {
  std::string objects;
  for (int row = 0; row * 100 < count; ++row) {
    std::string tufts;
    for (int i = row * 100; i < count && i < (row + 1) * 100; ++i) {
      tufts += std::string(tufts.empty() ? "" : ",") + R"({"name": "Tuft)" + std::to_string(i) +
               R"(", "tag": "Grass", "position": [)" + std::to_string(i % 100) + ", 0, " + std::to_string(row) +
               R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.8, 1, 0.8]},
               {"type": "MeshFilter", "mesh": "tuft"}, {"type": "MeshRenderer", "material": "grass"}]})";
    }
    objects += R"({"name": "Row)" + std::to_string(row) + R"(", "children": [)" + tufts + "]},";
  }
  return R"({"stage": 1,
    "assets": {"meshes": {"tuft": {"primitive": "box", "size": [0.8, 1, 0.8]}},
               "materials": {"grass": {"shader": "Standard", "colors": {"_BaseColor": [0.3, 0.6, 0.2, 1]}}}},
    "templates": [{"name": "Piece", "components": [{"type": "SphereCollider", "radius": 0.2},
                  {"type": "RigidBody", "mass": 0.1}]}],
    "objects": [)" +
         objects + R"(
      {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
        {"name": "Gold", "id": "gold", "components": [{"type": "ElementRect"}, {"type": "TextLabel", "text": "0"}]},
        {"name": "Buy", "components": [{"type": "ElementRect"}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "#gold", "operation": "SetText", "argument": "bought"}]}]}]}]})";
}

engine::ComponentRegistry Registry() {
  engine::ComponentRegistry registry;
  runner::RegisterStageComponents(registry);
  return registry;
}

void BM_ParseStage(benchmark::State& state) {
  const std::string text = FieldStage(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    content::ErrorList errors("bench.json");
    benchmark::DoNotOptimize(content::ParseStageText(text, errors));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseStage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The JSON library alone, without the stage reader's watch for keys given
// twice: what that watch costs is the difference.
void BM_ParseJsonOnly(benchmark::State& state) {
  const std::string text = FieldStage(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(content::Json::parse(text, nullptr, false));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJsonOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reading and checking every field and reference, once parsed.
void BM_CheckStage(benchmark::State& state) {
  const engine::ComponentRegistry registry = Registry();
  content::ErrorList parseErrors("bench.json");
  const content::Json document = *content::ParseStageText(FieldStage(static_cast<int>(state.range(0))), parseErrors);
  for (auto _ : state) {
    content::ErrorList errors("bench.json");
    benchmark::DoNotOptimize(content::ReadStagePlan(document, ".", registry, errors));
  }
}
BENCHMARK(BM_CheckStage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Tearing the last copy down and building the checked stage again: what a
// restart costs once the file is read.
void BM_RebuildStage(benchmark::State& state) {
  const engine::ComponentRegistry registry = Registry();
  content::ErrorList errors("bench.json");
  const content::Json document = *content::ParseStageText(FieldStage(static_cast<int>(state.range(0))), errors);
  const content::StagePlan plan = *content::ReadStagePlan(document, ".", registry, errors);
  engine::Engine engine(engine::EngineOptions{});
  engine.GetLog().SetEchoToStandardError(false);
  engine.GetStages().Register("bench", [&plan](engine::Engine& target) { content::BuildStage(plan, target); });
  for (auto _ : state) benchmark::DoNotOptimize(engine.GetStages().Load("bench"));
  state.counters["objects"] = static_cast<double>(engine.GetScene().ObjectCount());
}
BENCHMARK(BM_RebuildStage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
