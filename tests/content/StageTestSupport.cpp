/*
 * Gives the stage tests a folder to write into, a way to check stage text as a real file, and a
 * matcher for the errors that come back. CheckStageText ties these together: it writes the text to
 * a StageFolder, runs the loader on it with the test registry, and drops the folder on return.
 */
#include "content/StageTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace content::testing {

StageFolder::StageFolder() {
  // The process id keeps test processes running side by side apart, and the counter separates
  // folders made within one process.
  static std::atomic<int> made{0};
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr ? std::string(test->test_suite_name()) + "-" + test->name() : "stage";
  // Parameterised tests have slashes in their names, such as "Files/StageHostileInputTest", which
  // would otherwise turn into nested folders.
  std::replace(name.begin(), name.end(), '/', '_');
  folder_ = std::filesystem::temp_directory_path() /
            ("gleaner-loader-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
  // Process ids are reused, so a folder left behind by an earlier run could have the same name.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
}

StageFolder::~StageFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw for file system errors, which would end the
  // program if it left a destructor.
  std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path StageFolder::Write(const std::string& name, const std::string& text) const {
  const std::filesystem::path file = folder_ / name;
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before its path is returned. Binary mode keeps line breaks and odd bytes as given.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

std::string StageWith(const std::string& objects, const std::string& more) {
  // Text passed in more must end with a comma, as in "templates": [], because the objects key
  // follows it directly.
  return R"({"stage": 1, )" + more + R"("objects": )" + objects + "}";
}

std::vector<StageError> CheckStageText(const std::string& text) {
  const StageFolder folder;
  const engine::ComponentRegistry registry = MakeTestRegistry();
  return StageLoader(registry).Check(folder.Write("stage.json", text));
}

::testing::AssertionResult Reports(const std::vector<StageError>& errors, const RefusedStage& expected) {
  for (const StageError& found : errors) {
    // Place and message must match in the same error, and the message need only contain the
    // expected text.
    const bool placed = expected.pointer == "*" || found.pointer == expected.pointer;
    if (placed && found.message.find(expected.message) != std::string::npos) return ::testing::AssertionSuccess();
  }
  std::string all;
  for (const StageError& found : errors) all += "\n  " + found.Format();
  return ::testing::AssertionFailure() << expected.what << ": wanted " << expected.pointer << ": " << expected.message
                                       << "; got" << all.substr(0, 2000);
}

// Three steps up from tests/content/StageTestSupport.cpp lead to the root, so moving this source
// file to another depth means changing their number.
std::filesystem::path SourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path(); }

}  // namespace content::testing
