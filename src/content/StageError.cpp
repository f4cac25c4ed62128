/*
 * Formats stage problems as text and gathers them up to a fixed cap.
 */
#include "content/StageError.h"

namespace content {

std::string StageError::Format() const {
  std::string line = file + ": ";
  if (!pointer.empty()) line += pointer + ": ";
  return line + message;
}

void ErrorList::Add(std::string pointer, std::string message) {
  if (errors_.size() > kMostErrors) return;
  // Calls 1 to 1000 store their errors, call 1001 stores this note instead, and later calls return
  // above.
  if (errors_.size() == kMostErrors) {
    errors_.push_back({file_, "", "more problems follow; mend these first"});
    return;
  }
  errors_.push_back({file_, std::move(pointer), std::move(message)});
}

}  // namespace content
