#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

// Notable moments the game reports for whoever listens (the headless trace
// and the run's timeline): a sale, a purchase, the stage's end. Costs
// nothing without listeners; callers that build an entry ask first.
struct JournalEntry {
  using Value = std::variant<bool, int, float, std::string>;
  std::string event;
  std::vector<std::pair<std::string, Value>> fields;  // in the order given
};

class Journal {
 public:
  void Record(JournalEntry entry) {
    if (IsListened()) entries_.Emit(entry);
  }
  // Lets a caller skip building an entry nobody hears.
  bool IsListened() const { return entries_.SubscriberCount() > 0; }
  Signal<const JournalEntry&>& Entries() { return entries_; }

 private:
  Signal<const JournalEntry&> entries_;
};

}  // namespace engine
