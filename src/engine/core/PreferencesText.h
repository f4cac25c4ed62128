#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One member of saved preferences: its key, and its value's JSON exactly
// as it was written.
struct SavedEntry {
  std::string key;
  std::string valueText;
};

struct SavedObject {
  // In the order written; of a key given twice, the later one counts.
  std::vector<SavedEntry> entries;
  // Why the text is not a JSON object, with its line and column; empty
  // when it is one.
  std::string problem;
};

// Splits saved text into its members without reformatting their values, so
// what the game leaves alone can be written back as it was.
SavedObject SplitSavedObject(std::string_view text);

}  // namespace engine
