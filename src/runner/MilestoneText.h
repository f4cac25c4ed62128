#pragma once

#include <string>

#include "runner/RunTimeline.h"

namespace runner {

// Game seconds as minutes, seconds and tenths, "1:42.3", or without the
// tenths, "1:42"; every minute counted however long the run.
std::string ClockTime(double seconds, bool withTenths = true);

// A milestone in a few words for people: "weapon 2", "bag 1 for 50 gold",
// "bridge Bridge Zone", "moneybag +30 gold". A kind this list does not know
// is its event and its values.
std::string MilestoneText(const Milestone& milestone);

// The shortest form, for a label beside a marker: "weapon 2", "bag 1", "end".
std::string MilestoneTag(const Milestone& milestone);

// The gold a sale, moneybag or chest paid; 0 for anything else.
int MilestoneGold(const Milestone& milestone);

}  // namespace runner
