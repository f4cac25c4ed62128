// Whole stage texts into the reader and checker; an accepted stage is built
// and runs one frame, so whatever the checker lets through is exercised.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/StageBuilder.h"
#include "content/StageFile.h"
#include "content/StageReader.h"
#include "engine/Engine.h"
#include "runner/ComponentCatalog.h"

namespace {

const engine::ComponentRegistry& Registry() {
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry stageComponents;
    runner::RegisterStageComponents(stageComponents);
    return stageComponents;
  }();
  return registry;
}

// A refusal that cannot be acted on is a fault as much as a crash.
void ExpectEveryErrorSaysWhat(const content::ErrorList& errors) {
  for (const content::StageError& error : errors.All()) {
    if (error.message.empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  content::ErrorList errors("fuzz.json");
  const std::optional<content::Json> document = content::ParseStageText(text, errors);
  if (!document) {
    if (errors.Empty()) std::abort();
    ExpectEveryErrorSaysWhat(errors);
    return 0;
  }
  const std::optional<content::StagePlan> plan = content::ReadStagePlan(*document, GLEANER_STAGES_FOLDER, Registry(), errors);
  ExpectEveryErrorSaysWhat(errors);
  if (plan.has_value() != errors.Empty()) std::abort();
  if (!plan) return 0;
  engine::Engine engine;
  engine.GetLog().SetEchoToStandardError(false);
  content::BuildStage(*plan, engine);
  engine.RunFrame(1.0f / 30.0f);
  return 0;
}
