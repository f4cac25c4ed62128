/*
 * Runs the picture command on real stages in a temporary folder and checks its exit code, its
 * messages and the files it leaves. Accepted requests are judged by reading the PNG back, by pixel
 * or byte for byte; refused ones must return 1, say why and leave the folder as it was. The last
 * test runs a stage headless with and without drawing and compares the traces.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "content/StageTestSupport.h"
#include "render/GlTestSupport.h"
#include "runner/HeadlessRun.h"
#include "runner/ShotCommand.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace runner {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::filesystem::path Meadow() { return content::testing::SourceRoot() / "stages/meadow.json"; }

// Asks for four channels whatever the file holds, as the pixel lookup steps four bytes a pixel. A
// file that cannot be read gives an empty rgba, so check the size before looking at a pixel.
render::testing::Pixels ReadPng(const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  render::testing::Pixels pixels{width, height, {}};
  if (data != nullptr) pixels.rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  return pixels;
}

// A file that cannot be opened reads as empty, and two such files would compare equal. Check that
// one side has content first.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShotCommandTest : public ::testing::Test {
 protected:
  ShotRequest Request(std::vector<double> times, const std::string& name = "shot.png") const {
    ShotRequest request;
    request.stageFile = Meadow().string();
    request.times = std::move(times);
    request.size = "180x320";
    request.outFile = (folder.Path() / name).string();
    return request;
  }

  // Clears both streams first, so the messages a test reads belong to the latest shot alone.
  int Shoot(const ShotRequest& request) {
    out.str("");
    errors.str("");
    return ShotCommand(request, out, errors);
  }

  bool FolderIsEmpty() const { return std::filesystem::is_empty(folder.Path()); }

  content::testing::StageFolder folder;
  std::ostringstream out;
  std::ostringstream errors;
};

TEST(ShotFileNames, OneTimeKeepsTheNameAndSeveralAreNamedByTheirTime) {
  // A single time leaves the name alone. With several, the time goes before the extension without
  // trailing zeros, as in 12.5s and 100s.
  EXPECT_THAT(ShotFileNames("a/out.png", {3}), ElementsAre("a/out.png"));
  EXPECT_THAT(ShotFileNames("a/out.png", {0, 12.5, 100}),
              ElementsAre("a/out-0s.png", "a/out-12.5s.png", "a/out-100s.png"));
}

// The farmer stands in the grass at the start: the middle of the picture,
// around the player, is the meadow's green and the picture is more than
// one colour.
TEST_F(ShotCommandTest, TheMeadowAtTheStartShowsTheGrassAroundThePlayer) {
  GLEANER_SKIP_WITHOUT_GL();
  ASSERT_EQ(Shoot(Request({0.5})), 0) << errors.str() << out.str();
  const render::testing::Pixels pixels = ReadPng(folder.Path() / "shot.png");
  ASSERT_EQ(pixels.width, 180);
  ASSERT_EQ(pixels.height, 320);
  int green = 0;
  int total = 0;
  // Every second pixel of the middle is sampled, 60 rows of 70, so more than 2100 of the 4200 must
  // be clearly green.
  for (int y = 100; y < 220; y += 2) {
    for (int x = 20; x < 160; x += 2) {
      const render::testing::Pixels::Rgb c = pixels.At(x, y);
      green += c.g > c.r + 15 && c.g > c.b + 15 ? 1 : 0;
      ++total;
    }
  }
  EXPECT_GT(green * 2, total);
  EXPECT_NE(pixels.At(90, 160).r, pixels.At(90, 300).r);
}

TEST_F(ShotCommandTest, SeveralTimesWriteAFileEachAndTheSameMomentDrawsTheSame) {
  GLEANER_SKIP_WITHOUT_GL();
  ASSERT_EQ(Shoot(Request({0.2, 1})), 0) << errors.str();
  EXPECT_THAT(out.str(), HasSubstr("shot-0.2s.png"));
  // The moment at 1 s is reached once after a picture at 0.2 s and once without, so equal bytes
  // show that taking a picture does not disturb the run.
  ASSERT_EQ(Shoot(Request({1}, "again.png")), 0) << errors.str();
  const std::string first = ReadBytes(folder.Path() / "shot-1s.png");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, ReadBytes(folder.Path() / "again.png"));
}

struct RefusedShot {
  std::string size;
  double at;
  std::string out;  // relative to the test's folder
  std::string says;
};

class RefusedShotTest : public ShotCommandTest, public ::testing::WithParamInterface<RefusedShot> {};

// Has no skip for machines that cannot draw: a refusal must come without needing a device.
TEST_P(RefusedShotTest, SaysWhyAndWritesNothing) {
  // The first time is always valid, so a fault in the second must stop the command before it
  // writes the first picture. A second time of 1 makes the duplicate case.
  ShotRequest request = Request({1, GetParam().at});
  request.size = GetParam().size;
  request.outFile = (folder.Path() / GetParam().out).string();
  EXPECT_EQ(Shoot(request), 1);
  EXPECT_THAT(errors.str(), HasSubstr(GetParam().says));
  EXPECT_TRUE(FolderIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Shots, RefusedShotTest,
    ::testing::Values(RefusedShot{"0x100", 2, "a.png", "--size: expected WIDTHxHEIGHT"},
                      RefusedShot{"100", 2, "a.png", "--size"}, RefusedShot{"100x-5", 2, "a.png", "--size"},
                      RefusedShot{"9000x100", 2, "a.png", "each 16 to 8192"},
                      RefusedShot{"100x100", -1, "a.png", "--at: expected seconds from 0 to 900, got -1"},
                      RefusedShot{"100x100", 901, "a.png", "got 901"},
                      RefusedShot{"100x100", 1, "a.png", "two times give the same picture name"},
                      RefusedShot{"100x100", 2, "no/such/folder/a.png", "cannot be written there"}));

TEST_F(ShotCommandTest, APictureNamedLikeTheStageIsRefusedAndTheStageKept) {
  const std::filesystem::path stage = folder.Path() / "copy.json";
  std::filesystem::copy_file(content::testing::SourceRoot() / "stages/test.json", stage);
  const std::string before = ReadBytes(stage);
  ShotRequest request = Request({1});
  request.stageFile = stage.string();
  // The extra dot spells the same file differently, so comparing the two paths as text would not
  // find the match.
  request.outFile = (folder.Path() / "." / "copy.json").string();
  EXPECT_EQ(Shoot(request), 1);
  EXPECT_THAT(errors.str(), HasSubstr("is the stage; the picture would destroy it"));
  EXPECT_EQ(ReadBytes(stage), before);
}

// Drawing reads the game and never changes it: the trace of a run is the
// same, byte for byte, whether each frame is drawn or not.
TEST(Drawing, LeavesTheTraceOfARunAsItWas) {
  GLEANER_SKIP_WITHOUT_GL();
  std::string problem;
  const std::unique_ptr<render::OffscreenRenderer> drawing = render::OffscreenRenderer::Open(64, 96, problem);
  ASSERT_TRUE(drawing) << problem;
  const auto trace = [&](bool draw) {
    std::ostringstream out;
    RunSettings settings;
    settings.seconds = 4;
    settings.autoplay = true;
    settings.traceOut = &out;
    settings.stagesFolder = Meadow().parent_path();
    // The settings are moved into the run before it exists, so the callback captures this pointer
    // by reference and finds the run through it. It must be set before the first frame calls back.
    HeadlessRun* running = nullptr;
    if (draw) settings.everyFrame = [&] { drawing->DrawOnly(running->GetEngine()); };
    HeadlessRun run(std::move(settings));
    running = &run;
    EXPECT_TRUE(run.LoadStage("meadow"));
    run.Run();
    return out.str();
  };
  EXPECT_EQ(trace(true), trace(false));
}

}  // namespace
}  // namespace runner
