#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/StageTestSupport.h"
#include "runner/Commands.h"

namespace game::testing {

// A trace file's lines, one JSON object each.
inline std::vector<nlohmann::json> TraceLines(const std::string& trace) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A stage of the repository played headless under its input script, read
// from outside through the trace as any check of the game would.
class RoadTest : public ::testing::Test {
 protected:
  struct Road {
    std::string stage;   // under the repository's root
    std::string script;  // likewise; none when the bot plays
    double seconds = 0;
    std::vector<std::string> objectFilters;
    bool autoplay = false;
    std::string seed = "1";
  };

  // The trace of the whole road.
  std::string Simulate(const Road& road) {
    runner::SimRequest request;
    request.stageFile = (root_ / road.stage).string();
    if (!road.script.empty()) request.scriptFile = (root_ / road.script).string();
    request.autoplay = road.autoplay;
    request.seed = road.seed;
    request.seconds = road.seconds;
    request.traceFile = (folder_.Path() / "trace.jsonl").string();
    request.objectFilters = road.objectFilters;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runner::SimCommand(request, out, errors), 0) << out.str() << errors.str();
    std::ifstream trace(*request.traceFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(trace), std::istreambuf_iterator<char>()};
  }

  void ExpectChecked(const std::string& stage) {
    std::ostringstream checked;
    EXPECT_EQ(runner::CheckCommand((root_ / stage).string(), checked), 0) << checked.str();
  }

 private:
  const std::filesystem::path root_ = content::testing::SourceRoot();
  content::testing::StageFolder folder_;
};

}  // namespace game::testing
