#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

class Engine;

// Loads stages by name. A stage is built either by code registered under its
// name, or from a file in the stages folder by the file loader. A load asked
// for during a frame happens at the end of that frame; everything of the old
// stage but what survives loads is destroyed first.
class StageManager {
 public:
  using Builder = std::function<void(Engine&)>;
  // A stage file read and checked, ready to build; the old stage is only
  // torn down once a new one is known to be sound.
  struct PreparedStage {
    std::vector<std::string> errors;
    Builder build;
  };
  using FileLoader = std::function<PreparedStage(const std::filesystem::path&)>;

  StageManager(Engine& engine, std::filesystem::path stagesFolder);

  void Register(std::string name, Builder builder);
  void SetFileLoader(FileLoader loader) { fileLoader_ = std::move(loader); }
  const std::filesystem::path& StagesFolder() const { return stagesFolder_; }

  // False (and a logged error) when the name leads to no stage, or, outside
  // a frame, when it could not be built.
  bool Load(std::string_view name);
  bool Reload() { return Load(activeStage_); }
  const std::string& ActiveStage() const { return activeStage_; }
  // Carries out a load asked for during the frame; the frame loop calls it
  // last. False when the stage could not be built (the old one then stays).
  bool ApplyPendingLoad();

  // Emitted with the stage's name once its objects exist and have been
  // created, before any of them is set up.
  Signal<const std::string&>& StageLoaded() { return stageLoaded_; }

  // The file a stage name stands for, or nothing when the name could reach
  // outside the stages folder or names no file there.
  std::optional<std::filesystem::path> ResolveStageFile(std::string_view name) const;

 private:
  bool Exists(std::string_view name) const;
  bool Build(const std::string& name);

  Engine& engine_;
  std::filesystem::path stagesFolder_;
  std::map<std::string, Builder, std::less<>> builders_;
  FileLoader fileLoader_;
  std::string activeStage_;
  std::optional<std::string> pendingLoad_;
  bool building_ = false;
  Signal<const std::string&> stageLoaded_;
};

// A stage name is one plain file name: letters, digits, '_', '-', '.', not
// starting with a '.', so it can never climb out of its folder.
bool IsValidStageName(std::string_view name);

}  // namespace engine
