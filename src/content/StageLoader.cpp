/*
 * Turns a stage file into either formatted errors or a build step to run later. Prepare reads and
 * checks the file at once; the build function it returns makes the objects only when called, and
 * then replaces what LastBuilt gives. Install hooks the same path into the stage manager.
 */
#include "content/StageLoader.h"

#include <memory>

#include "content/StageBuilder.h"
#include "content/StageReader.h"

namespace content {

std::vector<StageError> StageLoader::Check(const std::filesystem::path& file) const {
  ErrorList errors(file.string());
  ReadStagePlan(file, registry_, errors);
  return errors.All();
}

engine::StageManager::PreparedStage StageLoader::Prepare(const std::filesystem::path& file) {
  return Prepare(file, file.string());
}

engine::StageManager::PreparedStage StageLoader::Prepare(const std::filesystem::path& file, std::string shownAs) {
  ErrorList errors(std::move(shownAs));
  std::optional<StagePlan> plan = ReadStagePlan(file, registry_, errors);
  engine::StageManager::PreparedStage prepared;
  if (!plan) {
    for (const StageError& error : errors.All()) prepared.errors.push_back(error.Format());
    return prepared;
  }
  // The lambda shares ownership of the plan, which therefore outlives this call; copies of the
  // lambda share one plan.
  auto checked = std::make_shared<const StagePlan>(std::move(*plan));
  prepared.build = [this, checked](engine::Engine& engine) { lastBuilt_ = BuildStage(*checked, engine); };
  return prepared;
}

void StageLoader::Install(engine::StageManager& stages) {
  // The manager hands over the resolved file; messages name it the way the
  // author knows it, inside the stages folder.
  stages.SetFileLoader([this, folder = stages.StagesFolder()](const std::filesystem::path& file) {
    return Prepare(file, (folder / file.filename()).string());
  });
}

}  // namespace content
