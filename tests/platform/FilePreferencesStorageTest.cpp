#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Preferences.h"
#include "platform/FilePreferencesStorage.h"
#include "platform/TemporaryFolder.h"

namespace platform {
namespace {

using engine::Log;
using engine::LogLevel;
using engine::Preferences;
using test::ReadText;
using test::WriteText;

class FilePreferencesStorageTest : public ::testing::Test {
 protected:
  test::TemporaryFolder folder_;
  Log log_;
  engine::test::LogCapture capture_{log_};
};

TEST_F(FilePreferencesStorageTest, ReadGivesTheWholeFileAndAnEmptyStoreBeforeTheFirstSave) {
  const auto file = folder_.Path() / "preferences.json";
  FilePreferencesStorage storage(file);
  EXPECT_EQ(storage.Read(), "{}");
  WriteText(file, std::string("a\0b\nc", 5));
  EXPECT_EQ(storage.Read(), std::string("a\0b\nc", 5));
}

TEST_F(FilePreferencesStorageTest, WriteCreatesMissingFoldersAndReplacesTheFile) {
  const auto file = folder_.Path() / "deep" / "er" / "preferences.json";
  FilePreferencesStorage storage(file);
  ASSERT_TRUE(storage.Write("first"));
  ASSERT_TRUE(storage.Write("second"));
  EXPECT_EQ(ReadText(file), "second");
  EXPECT_EQ(folder_.Entries(file.parent_path()), std::vector<std::string>{"preferences.json"});
}

TEST_F(FilePreferencesStorageTest, ValuesSurviveASecondPreferencesOnTheSameFile) {
  const auto file = folder_.Path() / "gleaner" / "preferences.json";
  {
    FilePreferencesStorage storage(file);
    Preferences preferences(storage, &log_);
    preferences.SetFloat("volume", 0.7f);
    preferences.SetInt("level", 12);
    preferences.SetString("name", "Wren");
    ASSERT_TRUE(preferences.Save());
  }
  FilePreferencesStorage storage(file);
  Preferences preferences(storage, &log_);
  EXPECT_EQ(preferences.GetFloat("volume"), 0.7f);
  EXPECT_EQ(preferences.GetInt("level"), 12);
  EXPECT_EQ(preferences.GetString("name"), "Wren");
  EXPECT_EQ(capture_.Count(LogLevel::Warning), 0) << "a first run without a file is not trouble";
}

TEST_F(FilePreferencesStorageTest, CorruptFileGivesDefaultsAndIsReplacedOnTheNextSave) {
  const auto file = folder_.Path() / "preferences.json";
  const std::string corrupt[] = {"\x01\x02garbage", "{\"volume\": 0.5, \"lev", "{\"volume\": [0.5], \"level\": true}"};
  for (const std::string& text : corrupt) {
    WriteText(file, text);
    FilePreferencesStorage storage(file);
    Preferences preferences(storage, &log_);
    EXPECT_EQ(preferences.GetFloat("volume", 1.0f), 1.0f) << text;
    preferences.SetFloat("volume", 0.25f);
    ASSERT_TRUE(preferences.Save()) << text;
    EXPECT_EQ(Preferences(storage, &log_).GetFloat("volume"), 0.25f) << text;
  }
  EXPECT_EQ(capture_.Count(LogLevel::Warning), 3);
}

TEST_F(FilePreferencesStorageTest, FolderUnderARegularFileKeepsValuesInMemory) {
  const auto blocker = folder_.Path() / "not-a-folder";
  WriteText(blocker, "x");
  FilePreferencesStorage storage(blocker / "gleaner" / "preferences.json");
  Preferences preferences(storage, &log_);
  preferences.SetInt("level", 3);

  EXPECT_FALSE(preferences.Save());
  EXPECT_EQ(preferences.GetInt("level"), 3);
  EXPECT_TRUE(capture_.Contains(LogLevel::Warning, "could not be saved"));
  EXPECT_EQ(ReadText(blocker), "x");
}

TEST_F(FilePreferencesStorageTest, FailedRenameLeavesNoTemporaryFile) {
  // A folder where the file should be: the new text is written but cannot
  // take its place.
  const auto file = folder_.Path() / "preferences.json";
  std::filesystem::create_directories(file / "inside");
  FilePreferencesStorage storage(file);
  EXPECT_FALSE(storage.Write("{}"));
  EXPECT_EQ(folder_.Entries(folder_.Path()), std::vector<std::string>{"preferences.json"});
  EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
}

// Limits the size of files this process may write, so a write fails part
// way through as on a full disk (root ignores permissions, not this).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(FilePreferencesStorageTest, WriteFailingPartWayLeavesTheOldFileIntact) {
  const auto file = folder_.Path() / "preferences.json";
  FilePreferencesStorage storage(file);
  ASSERT_TRUE(storage.Write("{\"level\": 1}"));
  {
    FileSizeLimit limit(64);
    EXPECT_FALSE(storage.Write(std::string(4096, ' ') + "{}"));
  }
  EXPECT_EQ(ReadText(file), "{\"level\": 1}");
  EXPECT_EQ(folder_.Entries(folder_.Path()), std::vector<std::string>{"preferences.json"});
}

}  // namespace
}  // namespace platform
