/*
 * Words a milestone from the journal entry it holds, as a full text or a short tag, and reads the
 * gold it paid. MilestoneText and MilestoneTag share Describe, whose `brief` flag picks the
 * length. ClockTime stands apart and formats seconds as minutes and seconds.
 */
#include "runner/MilestoneText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>

namespace runner {

namespace {

// The result points into the entry, so it must not outlive it. The first field with the key wins,
// and null means there is none.
const engine::JournalEntry::Value* FieldOf(const engine::JournalEntry& entry, std::string_view key) {
  for (const auto& [name, value] : entry.fields) {
    if (name == key) return &value;
  }
  return nullptr;
}

std::string TextOf(const engine::JournalEntry::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "yes" : "no";
  char text[32];
  // The checks above leave only float here; std::get would throw for another alternative added to
  // Value. "%g" drops trailing zeros, so 2.50 prints as 2.5.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(std::get<float>(value)));
  return text;
}

// The field as text, or "" when the entry has none.
std::string Field(const Milestone& milestone, std::string_view key) {
  const engine::JournalEntry::Value* value = FieldOf(milestone.entry, key);
  return value != nullptr ? TextOf(*value) : "";
}

bool PaysGold(const std::string& event) { return event == "sale" || event == "moneybag" || event == "chest"; }

// Avoids a trailing space when a field is missing: an unlock without a name reads just "unlock".
std::string Joined(std::string first, const std::string& second) {
  return second.empty() ? first : first + " " + second;
}

// Each kind's words; the short form leaves out what a marker need not say.
std::string Describe(const Milestone& milestone, bool brief) {
  const std::string& event = milestone.entry.event;
  if (PaysGold(event)) {
    return event + " +" + Field(milestone, "gold") + (brief ? "" : " gold");
  }
  if (event == "purchase") {
    const std::string bought = Field(milestone, "upgrade") + " " + Field(milestone, "level");
    return brief ? bought : bought + " for " + Field(milestone, "cost") + " gold";
  }
  if (event == "weapon") return "weapon " + Field(milestone, "level");
  if (event == "unlock" || event == "bridge") return brief ? event : Joined(event, Field(milestone, "name"));
  if (event == "stageEnd") return brief ? "end" : "stage end";
  if (event == "buffStart") return "buff";
  if (event == "stage") return brief ? "reload" : Joined("stage loaded again:", Field(milestone, "name"));
  // Any other event is written as its name followed by its field values in order, without their
  // keys and the same in both forms.
  std::string text = event;
  for (const auto& [key, value] : milestone.entry.fields) text = Joined(text, TextOf(value));
  return text;
}

}  // namespace

// In doubles throughout: the tenths of a long run (a huge --dt) outgrow
// any integer type.
std::string ClockTime(double seconds, bool withTenths) {
  const double perSecond = withTenths ? 10 : 1;
  // Rounding comes before the split so that it can carry: 59.96 s is 600 tenths and reads 1:00.0,
  // not 0:60.0. Negative times count as 0.
  const double count = std::round(std::max(seconds, 0.0) * perSecond);
  const double rest = std::fmod(count, 60 * perSecond);
  const double minutes = (count - rest) / (60 * perSecond);
  char text[400];
  if (withTenths) {
    // `rest` is in tenths here: 75.8 s leaves 158, giving 15 and 8. Without the floor, "%02.0f"
    // would round 15.8 up to 16.
    std::snprintf(text, sizeof text, "%.0f:%02.0f.%.0f", minutes, std::floor(rest / 10), std::fmod(rest, 10));
  } else {
    std::snprintf(text, sizeof text, "%.0f:%02.0f", minutes, rest);
  }
  return text;
}

std::string MilestoneText(const Milestone& milestone) { return Describe(milestone, false); }

std::string MilestoneTag(const Milestone& milestone) { return Describe(milestone, true); }

int MilestoneGold(const Milestone& milestone) {
  if (!PaysGold(milestone.entry.event)) return 0;
  const engine::JournalEntry::Value* gold = FieldOf(milestone.entry, "gold");
  // A gold field that is not an int gives null here and counts as 0, like a missing one.
  const int* amount = gold != nullptr ? std::get_if<int>(gold) : nullptr;
  return amount != nullptr ? *amount : 0;
}

}  // namespace runner
