#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "content/StageError.h"
#include "runner/HeadlessRun.h"

namespace runner {

// What the commands that play a stage share before the first frame.

// A stage file is found by the stage manager by name, in its folder.
bool IsStageFileName(const std::filesystem::path& file);
// Every problem `gleaner check` would print for the file.
std::vector<content::StageError> StageProblems(const std::string& stageFile);
void PrintProblems(const std::vector<content::StageError>& problems, std::ostream& out);
// Loads the file's stage into the run; false, with why on `errors`, when it
// did not load.
bool LoadStageOrSay(HeadlessRun& run, const std::string& stageFile, std::ostream& errors);

}  // namespace runner
