#include "content/StageError.h"

namespace content {

std::string StageError::Format() const {
  std::string line = file + ": ";
  if (!pointer.empty()) line += pointer + ": ";
  return line + message;
}

}  // namespace content
