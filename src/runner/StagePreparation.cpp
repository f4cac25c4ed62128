/*
 * Checks a stage file's name and contents and loads its stage into a headless run. LoadStageOrSay
 * passes on only the file's stem, so the run's settings must already name the folder that holds
 * it.
 */
#include "runner/StagePreparation.h"

#include <ostream>

#include "content/StageLoader.h"
#include "engine/stage/StageManager.h"
#include "runner/ComponentCatalog.h"

namespace runner {

bool IsStageFileName(const std::filesystem::path& file) {
  return file.extension() == ".json" && engine::IsValidStageName(file.stem().string());
}

std::vector<content::StageError> StageProblems(const std::string& stageFile) {
  // The component types have to be registered before the loader checks the file against them.
  engine::ComponentRegistry registry;
  RegisterStageComponents(registry);
  return content::StageLoader(registry).Check(stageFile);
}

void PrintProblems(const std::vector<content::StageError>& problems, std::ostream& out) {
  for (const content::StageError& problem : problems) out << problem.Format() << '\n';
}

bool LoadStageOrSay(HeadlessRun& run, const std::string& stageFile, std::ostream& errors) {
  // What the log says while the stage loads is why it did not.
  std::vector<std::string> reasons;
  engine::Log& log = run.GetEngine().GetLog();
  const int sink = log.AddSink([&reasons](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) reasons.emplace_back(text);
  });
  const bool loaded = run.LoadStage(std::filesystem::path(stageFile).stem().string());
  // Removed on success and failure alike, before returning: the sink refers to the local list of
  // reasons, which ends with this call.
  log.RemoveSink(sink);
  if (loaded) return true;
  errors << stageFile << ": the stage did not load\n";
  for (const std::string& reason : reasons) errors << reason << '\n';
  return false;
}

}  // namespace runner
