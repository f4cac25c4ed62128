#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/RunTimeline.h"

namespace runner {

struct ReportInput {
  std::string stage;  // the stage file's name without `.json`
  std::uint64_t seed = 1;
  double seconds = 0;  // game seconds simulated
  std::vector<TimelineSample> samples;
  std::vector<Milestone> milestones;
};

// A run's balance report as one self-contained SVG page (no scripts, fonts
// or images of its own): a title line, then gold, bag fill against capacity,
// walking speed and the three levels over one time axis, with a marker for
// each milestone, a tick for each sale and the buff shaded.
std::string RenderReportSvg(const ReportInput& input);

}  // namespace runner
