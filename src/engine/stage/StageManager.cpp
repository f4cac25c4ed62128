#include "engine/stage/StageManager.h"

#include <algorithm>
#include <system_error>

#include "engine/Engine.h"

namespace engine {

namespace {

bool IsStageNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
  const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folderEnd == folder.end() && fileAt != file.end();
}

}  // namespace

bool IsValidStageName(std::string_view name) {
  constexpr std::size_t kLongestName = 128;
  if (name.empty() || name.size() > kLongestName || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), IsStageNameCharacter);
}

StageManager::StageManager(Engine& engine, std::filesystem::path stagesFolder)
    : engine_(engine), stagesFolder_(std::move(stagesFolder)) {}

void StageManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

std::optional<std::filesystem::path> StageManager::ResolveStageFile(std::string_view name) const {
  if (!IsValidStageName(name) || stagesFolder_.empty()) return std::nullopt;
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(stagesFolder_, error);
  if (error) return std::nullopt;
  std::filesystem::path file = folder / (std::string(name) + ".json");
  // A link inside the folder must not lead out of it either.
  file = std::filesystem::canonical(file, error);
  if (error || !IsInside(folder, file) || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

bool StageManager::Exists(std::string_view name) const {
  if (builders_.find(name) != builders_.end()) return true;
  return fileLoader_ && ResolveStageFile(name).has_value();
}

bool StageManager::Load(std::string_view name) {
  if (!Exists(name)) {
    engine_.GetLog().Error("no stage named '" + std::string(name) + "' (stages folder: " + stagesFolder_.string() +
                           ")");
    return false;
  }
  if (engine_.GetScene().IsClosing()) return false;
  pendingLoad_ = std::string(name);
  // A load asked for while a stage is being built (from its creation hooks
  // or the loaded notification) waits for that build to finish.
  return engine_.IsInFrame() || building_ || ApplyPendingLoad();
}

bool StageManager::ApplyPendingLoad() {
  bool built = true;
  while (pendingLoad_ && !engine_.GetScene().IsClosing()) {
    const std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    built = Build(name);
    // Inside a frame, a load asked for by the new stage waits for the next.
    if (engine_.IsInFrame()) break;
  }
  return built;
}

bool StageManager::Build(const std::string& name) {
  Builder build;
  if (const auto registered = builders_.find(name); registered != builders_.end()) {
    build = registered->second;
  } else {
    const std::optional<std::filesystem::path> file = ResolveStageFile(name);
    if (!file) return false;
    PreparedStage prepared = fileLoader_(*file);
    if (!prepared.errors.empty()) {
      for (const std::string& error : prepared.errors) engine_.GetLog().Error(error);
      return false;
    }
    build = std::move(prepared.build);
  }
  building_ = true;
  engine_.GetScene().DestroyStageObjects();
  build(engine_);
  activeStage_ = name;
  // A copy: a handler that asks for another stage must not change what the
  // handlers after it are told.
  const std::string loaded = activeStage_;
  stageLoaded_.Emit(loaded);
  building_ = false;
  return true;
}

}  // namespace engine
