/*
 * Runs the settings file store against real files in a temporary folder, alone and underneath
 * Preferences, with most of the weight on what happens when reading or writing fails. Loading
 * happens when a Preferences is built on a storage, and saving only when Save is called, so the
 * tests prepare the disk first, then build the pair, then save. The rule behind the failure tests
 * is that a file which could not be read or fully rewritten stays as it was, while the values in
 * memory stay usable. LogCapture counts the warnings, since each kind of trouble should be
 * reported once and not at every save.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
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
  // Declared after log_ because it is built on it; members are destroyed in reverse order, so the
  // capture also goes before the log it listens to.
  engine::test::LogCapture capture_{log_};
};

TEST_F(FilePreferencesStorageTest, ReadGivesTheWholeFileAndAnEmptyStoreBeforeTheFirstSave) {
  const auto file = folder_.Path() / "preferences.json";
  FilePreferencesStorage storage(file);
  EXPECT_EQ(storage.Read(), "{}");
  // The explicit length of 5 carries the zero byte into the string; without it the text would end
  // after "a". Reading it back whole shows that neither the zero nor the line break ends the read.
  WriteText(file, std::string("a\0b\nc", 5));
  EXPECT_EQ(storage.Read(), std::string("a\0b\nc", 5));
}

TEST_F(FilePreferencesStorageTest, WriteCreatesMissingFoldersAndReplacesTheFile) {
  const auto file = folder_.Path() / "deep" / "er" / "preferences.json";
  FilePreferencesStorage storage(file);
  ASSERT_TRUE(storage.Write("first"));
  ASSERT_TRUE(storage.Write("second"));
  EXPECT_EQ(ReadText(file), "second");
  // The lone entry shows that neither of the two writes left a temporary file next to the result.
  EXPECT_EQ(folder_.Entries(file.parent_path()), std::vector<std::string>{"preferences.json"});
}

TEST_F(FilePreferencesStorageTest, ValuesSurviveASecondPreferencesOnTheSameFile) {
  const auto file = folder_.Path() / "gleaner" / "preferences.json";
  {
    // The inner scope ends the first storage and its Preferences, so the values checked below can
    // only have come from the file. The exact comparison with 0.7f also demands that a float
    // survives being written as text.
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
  // One text is not JSON at all, the other is JSON cut off in the middle of a key, though its
  // first value is complete. Even that readable 0.5 is not used: the default 1.0 comes back.
  const std::string corrupt[] = {"\x01\x02garbage", "{\"volume\": 0.5, \"lev"};
  for (const std::string& text : corrupt) {
    WriteText(file, text);
    FilePreferencesStorage storage(file);
    Preferences preferences(storage, &log_);
    EXPECT_EQ(preferences.GetFloat("volume", 1.0f), 1.0f) << text;
    preferences.SetFloat("volume", 0.25f);
    ASSERT_TRUE(preferences.Save()) << text;
    // A new Preferences reads the file just saved and must do so without a warning, so the total
    // below is 2, one for each corrupt load. In the second round the .corrupt file of the first is
    // already there, and the save still has to succeed.
    EXPECT_EQ(Preferences(storage, &log_).GetFloat("volume"), 0.25f) << text;
  }
  EXPECT_EQ(capture_.Count(LogLevel::Warning), 2);
}

TEST_F(FilePreferencesStorageTest, CorruptFileIsKeptAsideBeforeTheFirstSaveReplacesIt) {
  const auto file = folder_.Path() / "preferences.json";
  const std::string corrupt = "{\"volume\": 0.5, \"lev";
  WriteText(file, corrupt);
  FilePreferencesStorage storage(file);
  Preferences preferences(storage, &log_);
  EXPECT_TRUE(capture_.Contains(LogLevel::Warning, file.string()));
  // The text is 20 characters long, so column 21 is just past its end, where the closing quote was
  // expected.
  EXPECT_TRUE(capture_.Contains(LogLevel::Warning,
                                "line 1, column 21: syntax error while parsing object key - invalid string: missing "
                                "closing quote; expected string literal"));
  // Loading alone changes nothing on disk; the .corrupt file appears only with the save below.
  EXPECT_EQ(folder_.Entries(folder_.Path()), std::vector<std::string>{"preferences.json"});

  preferences.SetFloat("volume", 0.25f);
  ASSERT_TRUE(preferences.Save());
  EXPECT_EQ(ReadText(folder_.Path() / "preferences.json.corrupt"), corrupt);
  EXPECT_EQ(Preferences(storage, &log_).GetFloat("volume"), 0.25f);
  EXPECT_EQ(capture_.Count(LogLevel::Warning), 1);
}

TEST_F(FilePreferencesStorageTest, CorruptFileThatCannotBeKeptAsideIsNotReplaced) {
  const auto file = folder_.Path() / "preferences.json";
  // A folder with something in it takes the name the corrupt file would be moved to. Saving anyway
  // would destroy the only copy of the old text, so Save has to fail and leave both entries alone.
  std::filesystem::create_directories(folder_.Path() / "preferences.json.corrupt" / "inside");
  WriteText(file, "garbage");
  FilePreferencesStorage storage(file);
  Preferences preferences(storage, &log_);
  preferences.SetFloat("volume", 0.25f);

  EXPECT_FALSE(preferences.Save());
  EXPECT_EQ(ReadText(file), "garbage");
  EXPECT_TRUE(capture_.Contains(LogLevel::Warning, "could not be saved"));
  EXPECT_EQ(folder_.Entries(folder_.Path()),
            (std::vector<std::string>{"preferences.json", "preferences.json.corrupt"}));
}

// Something at the file's place that cannot be read as text.
struct UnreadableCase {
  // Each case carries its own setup and its own proof of survival: make puts the thing at the
  // given path, and stillThere checks after the failed saves that it was not replaced or emptied.
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
  std::function<bool(const std::filesystem::path&)> stillThere;
};

TEST_F(FilePreferencesStorageTest, UnreadableFileGivesDefaultsOneWarningAndIsNeverReplaced) {
  // Opening a named pipe for reading normally waits until someone opens it for writing, so a plain
  // open would hang here instead of failing.
  const UnreadableCase cases[] = {
      {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directories(file / "inside"); },
       [](const std::filesystem::path& file) { return std::filesystem::is_directory(file / "inside"); }},
      {"a named pipe, which must not block the start either",
       [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       [](const std::filesystem::path& file) { return std::filesystem::is_fifo(file); }},
      {"a file larger than settings ever are, which could take all memory",
       [](const std::filesystem::path& file) {
         WriteText(file, "{}");
         // Grows the file to one byte past the limit without this test having to build that much
         // text. It still starts with "{}", so the size is the reason for the refusal.
         std::filesystem::resize_file(file, FilePreferencesStorage::kLargestFile + 1);
       },
       [](const std::filesystem::path& file) {
         return std::filesystem::file_size(file) == FilePreferencesStorage::kLargestFile + 1;
       }},
  };
  for (const UnreadableCase& c : cases) {
    // A folder and a capture for each case, hiding nothing of the fixture's but its names: the
    // warning count starts at 0 and no entry from the case before is left over.
    test::TemporaryFolder folder;
    engine::test::LogCapture capture(log_);
    const auto file = folder.Path() / "preferences.json";
    c.make(file);
    FilePreferencesStorage storage(file);
    // nullopt means that something is there but cannot be read, unlike the "{}" for a missing
    // file. Preferences needs the difference to know that it must not save over it.
    EXPECT_NO_THROW(EXPECT_EQ(storage.Read(), std::nullopt)) << c.what;

    Preferences preferences(storage, &log_);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << c.what;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, file.string())) << c.what;
    preferences.SetInt("level", 3);
    EXPECT_FALSE(preferences.Save()) << c.what;
    preferences.SetInt("level", 4);
    // The second save, with a changed value, must be refused as well; the first refusal does not
    // clear the block, and the value 4 lives on in memory only.
    EXPECT_FALSE(preferences.Save()) << c.what;
    EXPECT_EQ(preferences.GetInt("level"), 4) << c.what;
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << c.what << ": warned at load, not at every save";
    EXPECT_TRUE(c.stillThere(file)) << c.what;
    // The unreadable thing is not moved aside to a .corrupt name either.
    EXPECT_EQ(folder.Entries(folder.Path()), std::vector<std::string>{"preferences.json"}) << c.what;
  }
}

// Takes every permission off a file for the scope.
class NoPermissions {
 public:
  explicit NoPermissions(std::filesystem::path file) : file_(std::move(file)) {
    std::filesystem::permissions(file_, std::filesystem::perms::none);
  }
  // Gives the owner reading and writing back, whatever the permissions were before. The test reads
  // the file after the scope ends, which would fail without this.
  ~NoPermissions() {
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  NoPermissions(const NoPermissions&) = delete;
  NoPermissions& operator=(const NoPermissions&) = delete;

 private:
  std::filesystem::path file_;
};

// Tries a real open instead of looking at the permission bits, because root can open the file
// whatever they say. Descriptor 0 is valid, hence the comparison with >= 0.
bool CanOpenForReading(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

TEST_F(FilePreferencesStorageTest, FileWithoutReadPermissionIsNeverReplaced) {
  const auto file = folder_.Path() / "preferences.json";
  WriteText(file, "{\"level\": 4}");
  {
    NoPermissions locked(file);
    if (CanOpenForReading(file)) {
      GTEST_SKIP() << "this user reads files whatever their permissions (root), so nothing here is unreadable";
    }
    FilePreferencesStorage storage(file);
    Preferences preferences(storage, &log_);
    // The fallback of -1 shows that the stored 4 was not read.
    EXPECT_EQ(preferences.GetInt("level", -1), -1);
    EXPECT_TRUE(capture_.Contains(LogLevel::Warning, "Permission denied"));
    preferences.SetInt("level", 9);
    EXPECT_FALSE(preferences.Save());
    // The one warning comes from loading; the refused save adds none.
    EXPECT_EQ(capture_.Count(LogLevel::Warning), 1);
  }
  EXPECT_EQ(ReadText(file), "{\"level\": 4}");
}

// A leftover must match in name, kind, permissions and age before it is removed. The name is a
// dot, then preferences.json or preferences.json.corrupt, then a dot and exactly six letters or
// digits.
TEST_F(FilePreferencesStorageTest, OpeningRemovesOnlyItsOwnStaleTemporaryFiles) {
  const auto& path = folder_.Path();
  const auto now = std::filesystem::file_time_type::clock::now();
  // Named as mkstemp names them and private to the user, as a save makes them.
  const auto writePrivately = [&path](const std::string& name, std::filesystem::file_time_type written) {
    WriteText(path / name, name);
    std::filesystem::permissions(path / name, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::last_write_time(path / name, written);
  };
  const auto longAgo = now - std::chrono::hours(1);
  // Left by saves cut short.
  for (const char* name :
       {".preferences.json.a1B2c3", ".preferences.json.ZZZZZZ", ".preferences.json.corrupt.x0y9Qk"}) {
    writePrivately(name, longAgo);
  }
  // Near misses in the name: another file's temporary, five and seven characters at the end, a
  // hyphen among the six, and no leading dot. ".preferences.json.corrupt" is also out, since
  // "corrupt" has seven letters.
  std::vector<std::string> kept = {
      ".other.json.a1B2c3", ".preferences.json.a1B2c", ".preferences.json.a1B2c3d", ".preferences.json.a1-2c3",
      "preferences.json",   "preferences.json.a1B2c3", ".preferences.json.corrupt", "notes.txt"};
  // These are as old and as private as the real leftovers, so only their names can save them.
  for (const std::string& name : kept) writePrivately(name, longAgo);
  // Another copy of the game saving right now.
  writePrivately(".preferences.json.n0W5av", now);
  // The right name, but readable by others: a copy someone made, not ours.
  WriteText(path / ".preferences.json.backup", "{}");
  // "backup" has six letters and the file is made an hour old, so name and age both fit and the
  // permissions have to keep it.
  std::filesystem::last_write_time(path / ".preferences.json.backup", longAgo);
  // "folder" and "linked" have six letters too, so these names fit the pattern, but neither is a
  // regular file.
  std::filesystem::create_directory(path / ".preferences.json.folder");
  std::filesystem::create_symlink("notes.txt", path / ".preferences.json.linked");
  kept.insert(kept.end(), {".preferences.json.n0W5av", ".preferences.json.backup", ".preferences.json.folder",
                           ".preferences.json.linked"});

  // Building the storage does the cleaning; no read or save is needed.
  FilePreferencesStorage storage(path / "preferences.json");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folder_.Entries(path), kept);
  // The link points at notes.txt, so its content is checked as well.
  EXPECT_EQ(ReadText(path / "notes.txt"), "notes.txt");
}

TEST_F(FilePreferencesStorageTest, FolderUnderARegularFileKeepsValuesInMemory) {
  const auto blocker = folder_.Path() / "not-a-folder";
  WriteText(blocker, "x");
  // No folder can be created below a regular file, so the save fails before there is any place for
  // a temporary file.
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
  // A rename cannot put a file over a folder, so Write fails at its last step and has to remove
  // its finished temporary file itself.
  EXPECT_FALSE(storage.Write("{}"));
  EXPECT_EQ(folder_.Entries(folder_.Path()), std::vector<std::string>{"preferences.json"});
  EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
}

// Limits the size of files this process may write, so a write fails part
// way through as on a full disk (root ignores permissions, not this).
class FileSizeLimit {
 public:
  // The signal is ignored before the limit goes down: by default SIGXFSZ ends the process, while
  // ignored it lets the write return an error. Only the soft limit changes, because a process
  // without privileges could not raise a lowered hard limit again.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Undone in reverse, so the limit is gone before the signal can act again. The limit holds for
  // the whole process, so keep the scope around the failing writes only.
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
    // 4098 bytes against a limit of 64: the beginning fits and the rest is refused. The old file
    // survives because the text goes to a temporary file first, and that file must be gone
    // afterwards.
    EXPECT_FALSE(storage.Write(std::string(4096, ' ') + "{}"));
  }
  EXPECT_EQ(ReadText(file), "{\"level\": 1}");
  EXPECT_EQ(folder_.Entries(folder_.Path()), std::vector<std::string>{"preferences.json"});

  // Text the store would refuse to read back is not written either.
  EXPECT_FALSE(storage.Write(std::string(FilePreferencesStorage::kLargestFile + 1, ' ')));
  // Still the 12 bytes of the very first write.
  EXPECT_EQ(std::filesystem::file_size(file), std::string("{\"level\": 1}").size());
}

TEST_F(FilePreferencesStorageTest, FailedSavesWarnOnceWithTheReasonAndKeepTheSavedFile) {
  const auto file = folder_.Path() / "preferences.json";
  WriteText(file, "{\"level\": 1}");
  FilePreferencesStorage storage(file);
  Preferences preferences(storage, &log_);
  {
    FileSizeLimit limit(64);
    // The long name stays in memory after the failed save, so the second save is too large as
    // well, although it only adds a small number. That gives two failures in a row for one
    // warning.
    preferences.SetString("name", std::string(4096, 'w'));
    EXPECT_FALSE(preferences.Save());
    preferences.SetInt("level", 2);
    EXPECT_FALSE(preferences.Save());
  }
  EXPECT_EQ(capture_.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(capture_.Contains(LogLevel::Warning, file.string()));
  // The system's text for the error a write gives past the size limit, so the warning carries the
  // real reason and not just the failure.
  EXPECT_TRUE(capture_.Contains(LogLevel::Warning, "File too large"));
  EXPECT_EQ(ReadText(file), "{\"level\": 1}");
  EXPECT_EQ(folder_.Entries(folder_.Path()), std::vector<std::string>{"preferences.json"});

  // The folder vanishing while the game runs: the next save makes it again.
  std::filesystem::remove_all(folder_.Path());
  // The earlier failures must not block later saves. With the limit lifted this one goes through,
  // long name included.
  preferences.SetInt("level", 3);
  ASSERT_TRUE(preferences.Save());
  EXPECT_EQ(Preferences(storage, &log_).GetInt("level"), 3);
}

}  // namespace
}  // namespace platform
