// Input script texts into the parser: a script is usable exactly when no
// error came back, and every error says what is wrong.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runner/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const runner::InputScriptResult result = runner::ParseInputScript(text, "fuzz.json");
  for (const content::StageError& error : result.errors) {
    if (error.message.empty()) std::abort();
  }
  if (!result.errors.empty()) return 0;
  double previous = 0;
  for (const runner::InputStep& step : result.script.steps) {
    if (!(step.at >= previous)) std::abort();  // time order, and no NaN
    previous = step.at;
  }
  return 0;
}
