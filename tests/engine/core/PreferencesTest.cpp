/*
 * Exercises Preferences over an in-memory store that can be given starting text, made unreadable
 * or told to refuse writes. Construction loads the text as a JSON object, and trouble there costs
 * a warning, not a failure. Setters change values in memory and mark them dirty; Save then writes
 * sorted, indented JSON if there is something to write. Entries it cannot use are kept and written
 * back as they stood. Several tests build a second Preferences over the same storage to see what
 * was really saved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/Preferences.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  Log log_;
  // Declared after log_ because it refers to it; being destroyed first, it can still detach its
  // sink from a living log.
  test::LogCapture capture_{log_};
};

TEST_F(PreferencesTest, StoresEachTypeByKey) {
  MemoryPreferencesStorage storage;
  Preferences preferences(storage, &log_);
  preferences.SetFloat("volume", 0.8f);
  preferences.SetInt("level", 3);
  preferences.SetString("name", "Wren");

  EXPECT_EQ(preferences.GetFloat("volume"), 0.8f);
  EXPECT_EQ(preferences.GetInt("level"), 3);
  EXPECT_EQ(preferences.GetString("name"), "Wren");
  EXPECT_TRUE(preferences.HasKey("level"));
  EXPECT_FALSE(preferences.HasKey("missing"));
  EXPECT_TRUE(capture_.Lines().empty());
}

TEST_F(PreferencesTest, MissingKeyOrWrongTypeGivesTheFallback) {
  MemoryPreferencesStorage storage;
  Preferences preferences(storage, &log_);
  // Getters do not convert: a value of another type reads the same as a missing key.
  preferences.SetInt("level", 3);
  preferences.SetString("name", "Wren");

  EXPECT_EQ(preferences.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(preferences.GetInt("missing"), 0);
  EXPECT_EQ(preferences.GetString("missing"), "");
  EXPECT_EQ(preferences.GetFloat("level", -1.0f), -1.0f);  // an int is not a float
  EXPECT_EQ(preferences.GetString("level", "none"), "none");
  EXPECT_EQ(preferences.GetInt("name", 7), 7);
}

TEST_F(PreferencesTest, SettingAnotherTypeReplacesTheValue) {
  MemoryPreferencesStorage storage;
  Preferences preferences(storage, &log_);
  preferences.SetInt("quality", 2);
  preferences.SetString("quality", "high");
  EXPECT_EQ(preferences.GetString("quality"), "high");
  EXPECT_EQ(preferences.GetInt("quality", -1), -1);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
  MemoryPreferencesStorage storage;
  Preferences preferences(storage, &log_);
  preferences.SetInt("a", 1);
  preferences.SetInt("b", 2);
  preferences.DeleteKey("a");
  preferences.DeleteKey("never there");
  EXPECT_FALSE(preferences.HasKey("a"));
  EXPECT_TRUE(preferences.HasKey("b"));
  preferences.DeleteAll();
  EXPECT_FALSE(preferences.HasKey("b"));
}

TEST_F(PreferencesTest, OnlyRealChangesMakeItDirtyAndSaveWritesOnce) {
  MemoryPreferencesStorage storage("{\"level\": 3}");
  Preferences preferences(storage, &log_);
  EXPECT_FALSE(preferences.IsDirty());

  preferences.SetInt("level", 3);  // same value
  preferences.DeleteKey("absent");
  EXPECT_FALSE(preferences.IsDirty());
  // With nothing to write, Save counts as a success and leaves the store untouched.
  EXPECT_TRUE(preferences.Save());
  EXPECT_EQ(storage.WriteCount(), 0);

  preferences.SetInt("level", 4);
  EXPECT_TRUE(preferences.IsDirty());
  EXPECT_EQ(storage.WriteCount(), 0);  // Set only marks dirty
  EXPECT_TRUE(preferences.Save());
  EXPECT_FALSE(preferences.IsDirty());
  EXPECT_TRUE(preferences.Save());
  EXPECT_EQ(storage.WriteCount(), 1);
}

TEST_F(PreferencesTest, ZeroOverNegativeZeroIsAChangeThatIsSaved) {
  MemoryPreferencesStorage storage("{\"volume\": -0.0}");
  Preferences preferences(storage, &log_);
  ASSERT_TRUE(std::signbit(preferences.GetFloat("volume", 1.0f)));
  // 0.0f == -0.0f is true, so a change test built on == alone would miss this.
  preferences.SetFloat("volume", 0.0f);
  EXPECT_TRUE(preferences.IsDirty());
  ASSERT_TRUE(preferences.Save());
  EXPECT_EQ(*storage.Text(), "{\n  \"volume\": 0.0\n}\n");
  EXPECT_FALSE(std::signbit(Preferences(storage, &log_).GetFloat("volume", 1.0f)));
}

TEST_F(PreferencesTest, SavedTextIsSortedJsonThatLoadsBackExactly) {
  // Values that careless printing would spoil: 0.1 and 1/3 have no exact binary form, 1e-38 and
  // denorm_min are subnormal, max is the upper limit, -0 needs its sign, and 16777217 is 2^24 + 1,
  // which a float rounds to 16777216.
  const float awkwardFloats[] = {
      0.1f,  1.0f / 3.0f, 1e-38f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
      -0.0f, 16777217.0f};
  MemoryPreferencesStorage storage;
  {
    // Gone before the reload below, which then has nothing to go on but the stored text.
    Preferences preferences(storage, &log_);
    preferences.SetString("zeta", "last \"quoted\"\n");
    preferences.SetInt("alpha", std::numeric_limits<int>::min());
    preferences.SetInt("beta", 0);
    // Has to be written with a decimal part, as a bare 2 would come back as an int.
    preferences.SetFloat("whole", 2.0f);
    for (int i = 0; i < static_cast<int>(std::size(awkwardFloats)); ++i) {
      preferences.SetFloat("f" + std::to_string(i), awkwardFloats[i]);
    }
    ASSERT_TRUE(preferences.Save());
  }
  const std::string& text = *storage.Text();
  EXPECT_LT(text.find("\"alpha\""), text.find("\"beta\""));
  EXPECT_LT(text.find("\"beta\""), text.find("\"zeta\""));

  Preferences reloaded(storage, &log_);
  EXPECT_EQ(reloaded.GetString("zeta"), "last \"quoted\"\n");
  EXPECT_EQ(reloaded.GetInt("alpha"), std::numeric_limits<int>::min());
  EXPECT_EQ(reloaded.GetInt("beta", -1), 0);
  EXPECT_EQ(reloaded.GetFloat("whole"), 2.0f);  // still a float, not an int
  EXPECT_EQ(reloaded.GetInt("whole", -1), -1);
  for (int i = 0; i < static_cast<int>(std::size(awkwardFloats)); ++i) {
    const float loaded = reloaded.GetFloat("f" + std::to_string(i), 99.0f);
    EXPECT_EQ(loaded, awkwardFloats[i]) << i;
    // -0.0 equals 0.0 in the check above, so the sign needs one of its own.
    EXPECT_EQ(std::signbit(loaded), std::signbit(awkwardFloats[i])) << i;
  }
  EXPECT_FALSE(reloaded.IsDirty());
  EXPECT_TRUE(capture_.Lines().empty());
}

TEST_F(PreferencesTest, UnreadableOrCorruptTextStartsEmptyWithAWarning) {
  // Valid JSON that is not an object is turned down as well. A single number too large for a
  // double costs the entire text, even when nested in a list beside a good entry.
  const char* texts[] = {"",           "garbage", "{\"volume\": 0.5", "[1, 2, 3]", "42", "null", "\xff\xfe{}",
                         // numbers no double holds, wherever they stand
                         "{\"BGM_Volume\": 1e400}", "{\"volume\": 0.5, \"list\": [-1e400]}", "1e999"};
  for (const char* text : texts) {
    // A fresh capture for each text starts its count at zero; the fixture's capture_ hears these
    // lines too.
    test::LogCapture capture(log_);
    MemoryPreferencesStorage storage(text);
    Preferences preferences(storage, &log_);
    EXPECT_FALSE(preferences.HasKey("volume")) << text;
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << text;
    preferences.SetFloat("volume", 0.5f);  // and the game goes on
    EXPECT_TRUE(preferences.Save()) << text;
  }
  test::LogCapture capture(log_);
  // nullopt stands for a store that cannot be read, as opposed to one holding empty text.
  MemoryPreferencesStorage unreadable(std::nullopt);
  Preferences preferences(unreadable, &log_);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(PreferencesTest, CorruptTextIsSetAsideBeforeTheFirstWriteReplacesIt) {
  for (const char* corrupt : {"{\"volume\": 0.5", "{\"volume\": 1e400}"}) {
    MemoryPreferencesStorage storage(corrupt);
    Preferences preferences(storage, &log_);
    // Nothing has changed yet, so no write takes place and the corrupt text stays where it was.
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(storage.SetAsideText(), std::nullopt) << "nothing replaced yet, nothing to keep";

    preferences.SetFloat("volume", 0.25f);
    // The first real write replaces the corrupt text, so the old text has to be set aside before
    // it.
    ASSERT_TRUE(preferences.Save());
    EXPECT_EQ(storage.SetAsideText(), corrupt);
    EXPECT_EQ(Preferences(storage, &log_).GetFloat("volume"), 0.25f);
  }
  EXPECT_TRUE(capture_.Contains(LogLevel::Warning, "corrupt (number overflow parsing '1e400')"));
}

TEST_F(PreferencesTest, UnreadableStoreIsNeverWrittenAndWarnsOnlyAtLoad) {
  MemoryPreferencesStorage storage(std::nullopt);
  Preferences preferences(storage, &log_);
  preferences.SetInt("level", 5);
  // What the store holds is unknown, so Save declines to overwrite it and returns false each time,
  // while the values go on working in memory.
  EXPECT_FALSE(preferences.Save());
  preferences.SetInt("level", 6);
  EXPECT_FALSE(preferences.Save());

  EXPECT_EQ(preferences.GetInt("level"), 6);
  EXPECT_EQ(storage.WriteCount(), 0);
  EXPECT_EQ(storage.Text(), std::nullopt);
  EXPECT_EQ(capture_.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(capture_.Contains(LogLevel::Warning, "kept for this run only"));
}

// What the game does between loading and saving, and the text it must leave.
struct KeptTextCase {
  const char* what;
  const char* saved;
  // Has to make a real change; otherwise Save writes nothing and the text stays as given in saved.
  std::function<void(Preferences&)> play;
  const char* expected;
};

TEST_F(PreferencesTest, EntriesTheGameLeftAloneAreWrittenBackAsTheyWere) {
  // None of the texts it is used with has level at 3 already, so this makes the preferences dirty
  // each time.
  const auto setLevel = [](Preferences& preferences) { preferences.SetInt("level", 3); };
  // Kept values are copied as text, not parsed and printed again: the 20-digit number keeps its
  // digits, 0.1 does not turn into the longer form of its nearest float, and nested values keep
  // their inner spacing. The layout around them is redone, with sorted keys, one entry a line and
  // a two-space indent.
  const KeptTextCase cases[] = {
      {"types it does not read", R"({"flag": true, "level": 2, "nothing": null})", setLevel,
       "{\n  \"flag\": true,\n  \"level\": 3,\n  \"nothing\": null\n}\n"},
      {"numbers out of range, digits and all", R"({"huge": 1e300, "big": 99999999999999999999, "small": -2147483649})",
       setLevel,
       "{\n  \"big\": 99999999999999999999,\n  \"huge\": 1e300,\n  \"level\": 3,\n  \"small\": -2147483649\n}\n"},
      {"a float it reads only to float precision", R"({"volume": 0.1})", setLevel,
       "{\n  \"level\": 3,\n  \"volume\": 0.1\n}\n"},
      {"nested values with their own spacing", "{\"list\": [1, {\"a\" : null}],\n\"level\":1}", setLevel,
       "{\n  \"level\": 3,\n  \"list\": [1, {\"a\" : null}]\n}\n"},
      {"strings holding quotes, commas and brackets", R"({"say" : "a \"quote, {then}", "list": ["]", "}"], "level": 1})",
       setLevel, "{\n  \"level\": 3,\n  \"list\": [\"]\", \"}\"],\n  \"say\": \"a \\\"quote, {then}\"\n}\n"},
      {"a byte order mark before the text", "\xEF\xBB\xBF{\"flag\": true}", setLevel,
       "{\n  \"flag\": true,\n  \"level\": 3\n}\n"},
      {"the last of a key given twice", R"({"level": 1, "level": [2]})",
       [](Preferences& preferences) { preferences.SetInt("other", 1); }, "{\n  \"level\": [2],\n  \"other\": 1\n}\n"},
      {"a new value wins over one not understood", R"({"flag": true, "vol\u0075me": [1]})",
       [](Preferences& preferences) {
         preferences.SetString("flag", "on");
         // The saved key is spelled with a JSON escape but reads as volume. Keys must be matched
         // after decoding, or the old list would be written out beside the new value.
         preferences.SetFloat("volume", 0.5f);
       },
       "{\n  \"flag\": \"on\",\n  \"volume\": 0.5\n}\n"},
      {"deleting a key not understood drops it", R"({"flag": true, "level": 2})",
       [](Preferences& preferences) { preferences.DeleteKey("flag"); }, "{\n  \"level\": 2\n}\n"},
      {"deleting everything drops them all", R"({"flag": true, "level": 2})",
       [](Preferences& preferences) { preferences.DeleteAll(); }, "{}\n"},
  };
  for (const KeptTextCase& c : cases) {
    MemoryPreferencesStorage storage(c.saved);
    Preferences preferences(storage, &log_);
    c.play(preferences);
    ASSERT_TRUE(preferences.Save()) << c.what;
    EXPECT_EQ(*storage.Text(), c.expected) << c.what;
  }
}

TEST_F(PreferencesTest, ValuesOfUnexpectedTypeOrRangeAreSkippedOthersKept) {
  // 4294967296 is 2^32 and -2147483649 is one below the lowest int, while 2147483647 is the
  // highest and is kept. 1e300 fits a double but not a float, so it costs just its own entry,
  // where 1e400 costs the whole text.
  MemoryPreferencesStorage storage(R"({
    "volume": 0.5, "level": 2, "name": "Wren",
    "flag": true, "nothing": null, "list": [1], "nested": {"a": 1},
    "huge": 1e300, "tooBigInt": 4294967296, "tooSmallInt": -2147483649, "maxInt": 2147483647
  })");
  Preferences preferences(storage, &log_);
  EXPECT_EQ(preferences.GetFloat("volume"), 0.5f);
  EXPECT_EQ(preferences.GetInt("level"), 2);
  EXPECT_EQ(preferences.GetString("name"), "Wren");
  EXPECT_EQ(preferences.GetInt("maxInt"), 2147483647);
  for (const char* skipped : {"flag", "nothing", "list", "nested", "huge", "tooBigInt", "tooSmallInt"}) {
    EXPECT_FALSE(preferences.HasKey(skipped)) << skipped;
    EXPECT_TRUE(capture_.Contains(LogLevel::Warning, skipped)) << skipped;
  }
  // One warning names all seven skipped keys.
  EXPECT_EQ(capture_.Count(LogLevel::Warning), 1);
}

TEST_F(PreferencesTest, RefusedWriteKeepsValuesWarnsOnceAndRetriesAfterTheNextChange) {
  MemoryPreferencesStorage storage;
  storage.SetFailWrites(true);
  Preferences preferences(storage, &log_);
  preferences.SetInt("level", 5);

  EXPECT_FALSE(preferences.Save());
  EXPECT_FALSE(preferences.Save());  // no change since: not retried, not warned again
  EXPECT_TRUE(preferences.IsDirty());
  EXPECT_EQ(preferences.GetInt("level"), 5);
  // A changed value allows another attempt. It fails too, but the warning has been given and is
  // not repeated.
  preferences.SetInt("level", 6);
  EXPECT_FALSE(preferences.Save());
  EXPECT_EQ(capture_.Count(LogLevel::Warning), 1);

  storage.SetFailWrites(false);
  // The change is what makes Save try again; that the store now accepts writes is not enough by
  // itself.
  preferences.SetInt("level", 7);
  EXPECT_TRUE(preferences.Save());
  EXPECT_FALSE(preferences.IsDirty());
  EXPECT_EQ(Preferences(storage, &log_).GetInt("level"), 7);
}

TEST_F(PreferencesTest, InvalidUtf8StringSavesInsteadOfFailing) {
  MemoryPreferencesStorage storage;
  Preferences preferences(storage, &log_);
  // JSON text has to be UTF-8, which this byte is not, so the string cannot be stored unaltered.
  // The test asks that Save succeeds and the key survives, not what the value reads back as.
  preferences.SetString("name", "bad \xff byte");
  EXPECT_TRUE(preferences.Save());
  EXPECT_TRUE(Preferences(storage, &log_).HasKey("name"));
}

TEST_F(PreferencesTest, WorksWithoutALog) {
  // Corrupt text and a refused write would each give a warning; both must pass here with no log to
  // write to.
  MemoryPreferencesStorage storage("garbage");
  storage.SetFailWrites(true);
  Preferences preferences(storage);
  preferences.SetInt("level", 1);
  EXPECT_FALSE(preferences.Save());
  EXPECT_EQ(preferences.GetInt("level"), 1);
}

}  // namespace
}  // namespace engine
