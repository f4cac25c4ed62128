/*
 * Checks how AssetFolder turns a path written in a stage into a file, and that it refuses paths
 * leading outside the stage's folder. The fixture builds a small tree on disk with real symbolic
 * links, since some paths look harmless as text and leave the folder only when followed. Resolve
 * answers with either a file or a problem text, and the tests look at both.
 */
#include <gtest/gtest.h>

#include "content/assets/AssetFolder.h"
#include "content/assets/AssetTestSupport.h"

namespace content {
namespace {

using namespace std::string_view_literals;

class AssetFolderTest : public ::testing::Test {
 protected:
  // The folder under test is "stage", one level below the temporary folder, so secret.txt lies
  // just outside it. The link out.txt leads to that file, up leads to the parent folder, and
  // alias.png points to a file that stays inside.
  AssetFolderTest() {
    testing::WriteFile(stage, "stage/sounds/hit.wav", "x");
    testing::WriteFile(stage, "stage/ui/gold.png", "x");
    testing::WriteFile(stage, "secret.txt", "x");
    std::filesystem::create_symlink(stage.Path() / "secret.txt", stage.Path() / "stage/out.txt");
    std::filesystem::create_directory_symlink(stage.Path(), stage.Path() / "stage/up");
    std::filesystem::create_symlink(stage.Path() / "stage/ui/gold.png", stage.Path() / "stage/alias.png");
  }

  testing::TemporaryFolder stage;
};

TEST_F(AssetFolderTest, ResolvesOnlyFilesInsideTheFolder) {
  struct Case {
    std::string_view path;
    const char* problem;  // empty: resolves
  };
  // The paths with a NUL need the sv suffix, which keeps their full length. Built from a plain
  // literal, the view would end at the NUL, and "ui/gold.png" would simply resolve.
  const Case cases[] = {
      {"sounds/hit.wav", ""},
      {"./ui/gold.png", ""},
      {"ui//gold.png", ""},
      {"alias.png", ""},  // a link that stays inside
      {"", "may not be empty"},
      {"/etc/passwd", "must be relative"},
      {"../secret.txt", "may not climb out"},
      {"ui/../../secret.txt", "may not climb out"},
      {"ui\\gold.png", "must use '/'"},
      // The system would stop reading at the NUL and open another file than the one checked.
      {"ui/gold.png\0.wav"sv, "may not hold a NUL character"},
      {"sounds/hit.wav\0"sv, "may not hold a NUL character"},
      {"out.txt", "leads out of the stage's folder"},
      {"up/secret.txt", "leads out of the stage's folder"},
      {"sounds/miss.wav", "does not exist"},
      {"sounds", "is not a file"},
  };
  const AssetFolder folder(stage.Path() / "stage");
  for (const Case& c : cases) {
    // Adds the path to any failure below, so a failing row of the table can be told from the
    // others.
    SCOPED_TRACE(c.path);
    const AssetFolder::Resolved resolved = folder.Resolve(c.path);
    if (std::string_view(c.problem).empty()) {
      ASSERT_TRUE(resolved.file.has_value()) << resolved.problem;
      // This asks whether both paths lead to the same file on disk, not whether they are spelt
      // alike. So "ui//gold.png" and the link alias.png pass whatever form of the path Resolve
      // returns.
      EXPECT_TRUE(std::filesystem::equivalent(*resolved.file, stage.Path() / "stage" / c.path));
    } else {
      EXPECT_FALSE(resolved.file.has_value());
      EXPECT_NE(resolved.problem.find(c.problem), std::string::npos) << resolved.problem;
    }
  }
}

TEST_F(AssetFolderTest, AVeryLongPathIsRefusedWithAShortMessage) {
  const AssetFolder folder(stage.Path() / "stage");
  // One path is a single overlong name, and the other hides its long part before a "..". Both are
  // far longer than the 200 characters allowed for the message, so the message cannot repeat them
  // whole.
  for (const std::string& path : {std::string(100000, 'a'), "ui/" + std::string(5000, 'b') + "/../x"}) {
    const AssetFolder::Resolved resolved = folder.Resolve(path);
    EXPECT_FALSE(resolved.file.has_value());
    EXPECT_LT(resolved.problem.size(), 200u) << resolved.problem.substr(0, 200);
  }
}

// A stage named without a folder ("level.json") has the current one.
TEST_F(AssetFolderTest, AnEmptyFolderIsTheCurrentOne) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(stage.Path() / "stage");
  const AssetFolder::Resolved resolved = AssetFolder("").Resolve("sounds/hit.wav");
  // The current folder belongs to the whole process, so it is put back before the result is
  // checked and before the fixture's folder goes away.
  std::filesystem::current_path(before);
  EXPECT_TRUE(resolved.file.has_value()) << resolved.problem;
}

TEST_F(AssetFolderTest, AMissingStageFolderResolvesNothing) {
  const AssetFolder folder(stage.Path() / "nowhere");
  // The same path resolves in the real stage folder, so the missing folder is what makes it fail
  // here. The wording of the problem is left open.
  EXPECT_FALSE(folder.Resolve("sounds/hit.wav").file.has_value());
}

}  // namespace
}  // namespace content
