/*
 * Builds the text that tells a person how a headless run went. FormatSummary writes the speed, the
 * last traced values and whether the stage ended, then adds the list from FormatMilestones, which
 * folds the sales together.
 */
#include "runner/Summary.h"

#include <cstdio>

#include "runner/MilestoneText.h"

namespace runner {

namespace {

std::string Fixed(double value, int decimals) {
  // A longer number is cut to 63 characters by snprintf and still ends properly.
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string MilestoneLine(double time, const std::string& text) { return "  " + ClockTime(time) + "  " + text + "\n"; }

// Every milestone but the sales after the first, which only count.
std::string FormatMilestones(const std::vector<Milestone>& milestones) {
  if (milestones.empty()) return "milestones: none\n";
  std::string text = "milestones:\n";
  // Sales of 5, 7 and 8 gold give one "first sale (+5 gold)" line in its place among the others,
  // and "sales: 3, 20 gold" at the end.
  int sales = 0;
  int salesGold = 0;
  for (const Milestone& milestone : milestones) {
    const bool sale = milestone.entry.event == "sale";
    if (sale && sales == 0) {
      text += MilestoneLine(milestone.time, "first sale (+" + std::to_string(MilestoneGold(milestone)) + " gold)");
    } else if (!sale) {
      text += MilestoneLine(milestone.time, MilestoneText(milestone));
    }
    sales += sale ? 1 : 0;
    salesGold += sale ? MilestoneGold(milestone) : 0;
  }
  if (sales > 0) text += "  sales: " + std::to_string(sales) + ", " + std::to_string(salesGold) + " gold\n";
  return text;
}

}  // namespace

std::string FormatSummary(const RunSummary& summary) {
  // A run too short to measure reports 0 frames per second instead of dividing by zero.
  const double perSecond = summary.wallSeconds > 0 ? static_cast<double>(summary.frames) / summary.wallSeconds : 0;
  std::string text = "simulated " + TraceNumber(summary.simulatedSeconds).dump() + " s in " +
                     Fixed(summary.wallSeconds, 3) + " s: " + std::to_string(summary.frames) + " frames, " +
                     Fixed(perSecond, 1) + " frames per second\n";
  for (const auto& [event, value] : summary.lastValues) {
    // Invalid UTF-8 is replaced, because dump would otherwise throw on it.
    text += event + ": " + value.dump(-1, ' ', false, TraceJson::error_handler_t::replace) + "\n";
  }
  text += std::string("stage ended: ") + (summary.stageEnded ? "yes" : "no") + "\n";
  return text + FormatMilestones(summary.milestones);
}

}  // namespace runner
