/*
 * Finds which trigger pairs began or ceased to touch by merging two lists in serial order. Add
 * collects a step's pairs, Settle compares them with the touching ones, and Insert and Drop edit
 * the touching list without breaking its order.
 */
#include "engine/physics/TriggerPairs.h"

#include <algorithm>

namespace engine {

namespace {

bool Before(const TriggerPair& a, const TriggerPair& b) {
  return a.first != b.first ? a.first < b.first : a.second < b.second;
}

}  // namespace

void TriggerPairs::Settle(std::vector<TriggerPair>& entering, std::vector<TriggerPair>& leaving) {
  entering.clear();
  leaving.clear();
  staying_.clear();
  std::sort(found_.begin(), found_.end(), Before);
  std::size_t was = 0;
  std::size_t now = 0;
  while (was < touching_.size() || now < found_.size()) {
    // With 1-2 and 1-3 touching and 1-3 and 2-4 found, 1-2 leaves, 1-3 stays and 2-4 enters. A
    // pair found twice would also enter, so each must be added once.
    if (now == found_.size() || (was < touching_.size() && Before(touching_[was], found_[now]))) {
      leaving.push_back(touching_[was++]);
    } else if (was == touching_.size() || Before(found_[now], touching_[was])) {
      entering.push_back(found_[now++]);
    } else {
      staying_.push_back(touching_[was++]);
      ++now;
    }
  }
  touching_.swap(staying_);
}

void TriggerPairs::Insert(const TriggerPair& pair) {
  touching_.insert(std::upper_bound(touching_.begin(), touching_.end(), pair, Before), pair);
}

void TriggerPairs::Drop(std::uint64_t serial, std::vector<TriggerPair>& dropped) {
  dropped.clear();
  std::erase_if(touching_, [&](const TriggerPair& pair) {
    if (!pair.Involves(serial)) return false;
    dropped.push_back(pair);
    return true;
  });
}

}  // namespace engine
