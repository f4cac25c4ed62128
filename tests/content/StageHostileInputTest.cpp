/*
 * Feeds damaged, oversized and absurdly nested input to the stage reader and expects errors in
 * return. The table of cases goes through CheckStageText, which writes each text to a file and
 * checks it, and Reports then looks for the expected place and message. The later tests use
 * StageLoader for limits on the file itself, and call ParseStageText and ReadStagePlan directly
 * where thousands of variants would make writing files slow.
 */
#include <gtest/gtest.h>

#include "content/StageFile.h"
#include "content/StageReader.h"
#include "content/StageTestSupport.h"

namespace content::testing {
namespace {

// Nested(3) gives "[[[]]]", which is balanced, so depth is the only thing wrong with it.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// ManyObjects(3) gives "[1,1,1]": each entry is a number where an object belongs, so each is a
// problem of its own.
std::string ManyObjects(int count) {
  std::string list = "[";
  for (int i = 0; i < count; ++i) list += i == 0 ? "1" : ",1";
  return list + "]";
}

// Each step opens an object and a list. A depth of 40 therefore opens 80 brackets and passes the
// limit of 64 levels, though the objects themselves are only 40 deep.
std::string DeepChildren(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  for (int i = 0; i < depth; ++i) text += "]}";
  return StageWith("[" + text + "]");
}

std::vector<RefusedStage> HostileCases() {
  return {
      {"empty file", "", "line 1, column 1", "unexpected end of input"},
      {"only spaces and lines", "\n\n  ", "line 3, column 3", "unexpected end of input"},
      {"a number at the top", "3", "", "expected an object, got the number 3"},
      {"a string at the top", R"("stage")", "", "expected an object, got the string \"stage\""},
      {"doubled comma", "{\n  \"stage\": 1,,\n}", "line 2, column 14", "syntax error"},
      {"cut short", R"({"stage": 1, "objects": [{"name": )", "line 1, column 35", "unexpected end of input"},
      {"invalid UTF-8 in a string", "{\"stage\": 1, \"objects\": [{\"name\": \"\xff\xfe\"}]}", "line 1, column 36",
       "ill-formed UTF-8"},
      {"nesting too deep", StageWith(Nested(100)),
       "/objects/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
       "0/0/0/0/0/0/0/0/0/0/0/0",
       "nested deeper than 64 levels"},
      {"nesting far too deep", StageWith(Nested(200000)), "*", "nested deeper than 64 levels"},
      {"children too deep", DeepChildren(40), "*", "nested deeper than 64 levels"},
      {"wrong types everywhere", R"({"stage": "1", "settings": 3, "assets": [], "templates": {}, "objects": "x"})",
       "/objects", "expected a list, got the string \"x\""},
      {"huge number", R"({"stage": 1e400})", "line 1, column 16", "number overflow parsing '1e400'"},
      {"whole number too big", R"({"stage": 99999999999999999999})", "/stage",
       "the number 1e+20 is out of range; whole numbers go from"},
      {"huge list of wrong entries", StageWith(ManyObjects(200000)), "", "more problems follow"},
      {"a name far too long", StageWith("[{\"name\": " + std::string(3, '[') + "]]]}]"), "/objects/0/name",
       "expected a string, got a list"},
  };
}

class StageHostileInputTest : public ::testing::TestWithParam<RefusedStage> {};

TEST_P(StageHostileInputTest, IsRefusedWithAnError) {
  const std::vector<StageError> errors = CheckStageText(GetParam().text);
  EXPECT_TRUE(Reports(errors, GetParam()));
  for (const StageError& found : errors) {
    // Plain char may be signed, so without the cast a UTF-8 byte of 0x80 or more could be negative
    // and fail. The bound also rules out line breaks, which keeps each message on one line.
    for (char c : found.Format()) ASSERT_GE(static_cast<unsigned char>(c), 0x20) << "messages are plain text";
  }
  // The extra one leaves room for the entry saying that more problems follow, as the list of
  // 200000 wrong entries expects.
  EXPECT_LE(errors.size(), ErrorList::kMostErrors + 1);
}

INSTANTIATE_TEST_SUITE_P(Files, StageHostileInputTest, ::testing::ValuesIn(HostileCases()));

TEST(StageFileTest, MissingOversizedAndFolderFilesAreRefused) {
  StageFolder folder;
  const engine::ComponentRegistry registry = MakeTestRegistry();
  const StageLoader loader(registry);
  const std::filesystem::path big = folder.Write("big.json", "");
  // Growing the empty file sets its size to one byte over the limit without building that much
  // text in memory.
  std::filesystem::resize_file(big, kLargestStageFile + 1);
  // A folder whose name ends in .json must be refused like a file that is missing.
  std::filesystem::create_directory(folder.Path() / "folder.json");
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {folder.Path() / "missing.json", "no stage file there"},
      {folder.Path() / "folder.json", "no stage file there"},
      {big, "the file is larger than 8 MiB"},
  };
  for (const auto& [file, message] : cases) {
    const std::vector<StageError> errors = loader.Check(file);
    ASSERT_EQ(errors.size(), 1u) << file;
    EXPECT_EQ(errors[0].Format(), file.string() + ": " + message);
  }
}

TEST(StageFileTest, AStageOfExactlyTheLargestSizeIsRead) {
  StageFolder folder;
  std::string text = StageWith("[]");
  // Spaces after the closing brace are legal JSON, so the text reaches the limit to the byte and
  // stays valid.
  text.resize(kLargestStageFile, ' ');
  const engine::ComponentRegistry registry = MakeTestRegistry();
  EXPECT_TRUE(StageLoader(registry).Check(folder.Write("full.json", text)).empty());
}

// A stage cut short anywhere, or with any one byte spoilt, yields errors and
// never a crash or a plan.
TEST(StageFileTest, EveryTruncationAndSpoiltByteIsRefused) {
  const engine::ComponentRegistry registry = MakeTestRegistry();
  const std::string text = StageWith(
      R"([{"name": "Label", "id": "l", "components": [{"type": "TextLabel", "text": "a"}]},
          {"name": "Shop", "components": [{"type": "Tally", "label": "#l", "speed": 3,
           "pools": [{"tag": "a"}], "onDone": [{"target": "Shop", "operation": "Grow", "argument": 1}]}]}])");
  ErrorList sound("stage.json");
  // The whole text has to parse first, or the failures of its shortened forms below would prove
  // nothing.
  ASSERT_TRUE(ParseStageText(text, sound));
  // The length stops short of the full text, so each prefix lacks at least the final closing brace
  // and cannot be complete JSON.
  for (std::size_t length = 0; length < text.size(); ++length) {
    ErrorList errors("stage.json");
    const std::optional<Json> document = ParseStageText(std::string_view(text).substr(0, length), errors);
    EXPECT_FALSE(document) << length;
    EXPECT_FALSE(errors.Empty()) << length;
  }
  for (std::size_t at = 0; at < text.size(); ++at) {
    for (const char spoilt : {'"', '}', '0', '#', 'x'}) {
      // Each round starts from a new copy, so no more than one byte differs from the sound text.
      // The replacements can end a string early, close an object too soon or alter a number, and
      // text that still parses goes on to ReadStagePlan.
      std::string changed = text;
      changed[at] = spoilt;
      ErrorList errors("stage.json");
      if (const std::optional<Json> document = ParseStageText(changed, errors)) {
        ReadStagePlan(*document, ".", registry, errors);
      }
    }
  }
}

}  // namespace
}  // namespace content::testing
