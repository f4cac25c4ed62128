#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/StageLoader.h"
#include "content/StageTestSupport.h"
#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "runner/HeadlessRun.h"

namespace game::testing {

inline constexpr float kFrameTime = 1.0f / 30.0f;

// A game stage given as text, loaded through the real stage reader and every
// game type, run frame by frame: how the game's components are tested as
// stage authors use them.
class GameStageTest : public ::testing::Test {
 protected:
  GameStageTest();
  explicit GameStageTest(std::uint64_t seed);

  // Writes the stage as `name`.json and loads it; fails the test with the
  // reader's errors when it does not load.
  void Load(const std::string& stageText, const std::string& name = "stage");
  void RunFrames(int count);
  void RunSeconds(double seconds);

  engine::SceneObject& Find(std::string_view path);
  template <class T>
  T& Get(std::string_view path) {
    T* found = Find(path).GetComponent<T>();
    if (found == nullptr) ADD_FAILURE() << path << " has no such component";
    return *found;
  }
  // Every log line of the run so far, as "level: text".
  const std::vector<std::string>& LogLines() const { return logLines_; }

  content::testing::StageFolder folder_;
  engine::ComponentRegistry registry_;
  content::StageLoader loader_;
  std::vector<std::string> logLines_;
  engine::Engine engine_;
};

// A stage run as `gleaner sim` runs it, for `seconds`, fed an input script
// (its JSON text); the trace is kept as text.
class ScriptedStageRun {
 public:
  ScriptedStageRun(const std::string& stageText, const std::string& scriptText, double seconds);

  std::string Trace() const { return trace_.str(); }

 private:
  content::testing::StageFolder folder_;
  std::ostringstream trace_;
  runner::HeadlessRun run_;
};

// `objects` (a JSON list) and optional further top-level members as a stage.
std::string GameStage(const std::string& objects, const std::string& more = "");

}  // namespace game::testing
