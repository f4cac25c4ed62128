#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runner/RunTimeline.h"
#include "runner/TraceValue.h"

namespace runner {

// What a headless run came to, for people. Wall time is the one thing in
// it that differs between runs; it never goes into the trace.
struct RunSummary {
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  std::uint64_t frames = 0;
  // Each traced event's last value (gold, pieces, ...), in the order first seen.
  std::vector<std::pair<std::string, TraceJson>> lastValues;
  bool stageEnded = false;
  bool traceWritten = true;
  bool settingsSaved = true;
  std::vector<Milestone> milestones;  // in the order they came
};

// A few lines: "simulated 10 s in 0.21 s: 300 frames, 1428.6 frames per
// second", then "gold: 120" for each traced value, then whether the stage
// ended, then "milestones:" with the time of each ("  1:42.3  weapon 2");
// sales are one line for the first and one for them all.
std::string FormatSummary(const RunSummary& summary);

}  // namespace runner
