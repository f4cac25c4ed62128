#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/StageError.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Handle.h"
#include "engine/stage/StageManager.h"

namespace content {

// What the last stage built from a file holds that its objects alone do not
// say: the objects its author marked as popups, for the trace.
struct BuiltStage {
  std::vector<engine::Handle> popups;
};

// Reads stage files into the scene. A file is read and checked whole before
// anything is built: a stage with any error does not start, and the errors
// name the file, the JSON pointer and the problem.
class StageLoader {
 public:
  explicit StageLoader(const engine::ComponentRegistry& registry) : registry_(registry) {}

  // Every problem of the file; empty when it would load.
  std::vector<StageError> Check(const std::filesystem::path& file) const;
  // The errors formatted, or a builder that makes the stage's objects.
  engine::StageManager::PreparedStage Prepare(const std::filesystem::path& file);
  // The same, naming the file in messages as `shownAs`.
  engine::StageManager::PreparedStage Prepare(const std::filesystem::path& file, std::string shownAs);
  // Makes the stage manager load stage files through this loader; the loader
  // must outlive it.
  void Install(engine::StageManager& stages);

  const BuiltStage& LastBuilt() const { return lastBuilt_; }

 private:
  const engine::ComponentRegistry& registry_;
  BuiltStage lastBuilt_;
};

}  // namespace content
