#include "runner/Summary.h"

#include <cstdio>

namespace runner {

namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string FormatSummary(const RunSummary& summary) {
  const double perSecond = summary.wallSeconds > 0 ? static_cast<double>(summary.frames) / summary.wallSeconds : 0;
  std::string text = "simulated " + TraceNumber(summary.simulatedSeconds).dump() + " s in " +
                     Fixed(summary.wallSeconds, 3) + " s: " + std::to_string(summary.frames) + " frames, " +
                     Fixed(perSecond, 1) + " frames per second\n";
  for (const auto& [event, value] : summary.lastValues) {
    text += event + ": " + value.dump(-1, ' ', false, TraceJson::error_handler_t::replace) + "\n";
  }
  text += std::string("stage ended: ") + (summary.stageEnded ? "yes" : "no") + "\n";
  return text;
}

}  // namespace runner
