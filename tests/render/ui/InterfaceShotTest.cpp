#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "content/StageTestSupport.h"
#include "content/assets/ImageFile.h"
#include "platform/TemporaryFolder.h"
#include "render/GlTestSupport.h"
#include "render/gl/OffscreenContext.h"
#include "render/ui/InterfaceShader.h"
#include "render/ui/FontFixture.h"
#include "render/ui/TextLayout.h"
#include "runner/ShotCommand.h"

namespace render::testing {
namespace {

using engine::PixelRect;
using engine::Vector2;

constexpr float kCanvasHeight = 1920;  // the meadow's reference resolution

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // Canvas pixels per shot pixel: the canvas scales to the shot's height.
  float Scale() const { return static_cast<float>(height) / kCanvasHeight; }
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  // The shot's pixel under a canvas point (y up).
  const std::uint8_t* AtCanvas(const Vector2& point) const {
    return At(static_cast<int>(point.x * Scale()), static_cast<int>(static_cast<float>(height) - point.y * Scale()));
  }
  // The canvas point at a shot pixel's centre.
  Vector2 CanvasPoint(int x, int y) const {
    return {(static_cast<float>(x) + 0.5f) / Scale(), (static_cast<float>(height - y) - 0.5f) / Scale()};
  }
};

float Brightness(const std::uint8_t* pixel) { return (pixel[0] + pixel[1] + pixel[2]) / 3.0f; }

// Whether the font's own letters cover a canvas point: the distance field
// read between texels, as the shader reads it.
bool InLetters(const TextBlock& block, const Vector2& point) {
  const FontAtlas& atlas = TestFont();
  for (const PlacedGlyph& glyph : block.glyphs) {
    const PixelRect& r = glyph.rect;
    if (point.x < r.min.x || point.x >= r.max.x || point.y < r.min.y || point.y >= r.max.y) continue;
    const float u = glyph.uv.min.x + (point.x - r.min.x) / r.Size().x * (glyph.uv.max.x - glyph.uv.min.x);
    const float v = glyph.uv.max.y - (point.y - r.min.y) / r.Size().y * (glyph.uv.max.y - glyph.uv.min.y);
    const float x = u * static_cast<float>(atlas.Width()) - 0.5f;
    const float y = v * static_cast<float>(atlas.Height()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const auto texel = [&](int tx, int ty) {
      return static_cast<float>(atlas.Texels()[static_cast<std::size_t>(ty) * atlas.Width() + tx]);
    };
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const float top = texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx;
    const float bottom = texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx;
    if ((top * (1 - fy) + bottom * fy) / 255 > 0.5f) return true;
  }
  return false;
}

// How well a label's white letters in the shot overlap the font's rendering
// of `text` there: shared inked pixels over pixels inked by either.
float TemplateMatch(const Shot& shot, const std::string& text, float fontSize, engine::TextAlignment alignment,
                    const PixelRect& rect) {
  const TextBlock block = LayOutText(TestFont(), text, fontSize, alignment, rect);
  int both = 0;
  int either = 0;
  const int left = static_cast<int>(rect.min.x * shot.Scale());
  const int right = static_cast<int>(rect.max.x * shot.Scale());
  const int top = shot.height - static_cast<int>(rect.max.y * shot.Scale());
  const int bottom = shot.height - static_cast<int>(rect.min.y * shot.Scale());
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::uint8_t* pixel = shot.At(x, y);
      const bool inked = std::min({pixel[0], pixel[1], pixel[2]}) > 190;
      const bool expected = InLetters(block, shot.CanvasPoint(x, y));
      both += inked && expected;
      either += inked || expected;
    }
  }
  return either > 0 ? static_cast<float>(both) / static_cast<float>(either) : 0;
}

class InterfaceShotTest : public ::testing::Test {
 protected:
  void SetUp() override { GLEANER_SKIP_WITHOUT_GL(); }

  std::vector<Shot> ShootMeadow(std::vector<double> times, const std::string& size, const std::string& script = {}) {
    runner::ShotRequest request;
    request.stageFile = (content::testing::SourceRoot() / "stages/meadow.json").string();
    request.times = std::move(times);
    request.size = size;
    request.autoplay = script.empty();
    if (!script.empty()) {
      request.scriptFile = (folder.Path() / "script.json").string();
      std::ofstream(*request.scriptFile) << script;
    }
    request.outFile = (folder.Path() / "shot.png").string();
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runner::ShotCommand(request, out, errors), 0) << out.str() << errors.str();
    std::vector<Shot> shots;
    for (const std::string& file : runner::ShotFileNames(request.outFile, request.times)) {
      const content::DecodedImage image = content::ReadImageFile(file);
      EXPECT_TRUE(image.problem.empty()) << image.problem;
      if (image.pixels == nullptr) return {};
      shots.push_back({image.width, image.height, *image.pixels});
    }
    return shots;
  }

  platform::test::TemporaryFolder folder;
};

TEST(InterfaceShader, CompilesAndLinks) {
  GLEANER_SKIP_WITHOUT_GL();
  std::string problem;
  const std::unique_ptr<OffscreenContext> context = OffscreenContext::Open(problem);
  ASSERT_TRUE(context) << problem;
  EXPECT_TRUE(ShaderProgram::Build(InterfaceShaderSource(), problem)) << problem;
}

TEST_F(InterfaceShotTest, TheGoldCountReadsAsItsDigits) {
  // The bot's first sale has paid 70 gold by then, and none is spent yet.
  const std::vector<Shot> shots = ShootMeadow({100}, "540x960");
  ASSERT_EQ(shots.size(), 1u);
  // The count's rect: the counter's (top left, 170 in, 80 down) moved 40 on.
  const PixelRect count{{125, 1808}, {295, 1872}};
  // Read as the number whose letters match the best.
  int best = -1;
  float bestMatch = 0;
  for (int number = 0; number < 200; ++number) {
    const float match =
        TemplateMatch(shots[0], std::to_string(number), 44, engine::TextAlignment::MiddleLeft, count);
    if (match > bestMatch) {
      best = number;
      bestMatch = match;
    }
  }
  EXPECT_EQ(best, 70);
  EXPECT_GT(bestMatch, 0.75f);
}

TEST_F(InterfaceShotTest, TheJoystickShowsOnlyOnceHeldWhereItWasPressed) {
  // At 270 x 480 the canvas is a quarter size: the stick rests at (135, 95)
  // and a drag 25 pixels right takes its knob along.
  const std::vector<Shot> shots = ShootMeadow({0.9, 1.5}, "270x480", R"({"script": 1, "steps": [
      {"at": 1, "press": [135, 95]}, {"at": 1.2, "move": [160, 95]}]})");
  ASSERT_EQ(shots.size(), 2u);
  const auto knobBrightness = [](const Shot& shot) {
    float sum = 0;
    int count = 0;
    for (int y = 380; y < 390; ++y) {
      for (int x = 155; x < 165; ++x, ++count) sum += Brightness(shot.At(x, y));
    }
    return sum / static_cast<float>(count);
  };
  EXPECT_GT(knobBrightness(shots[1]), knobBrightness(shots[0]) + 60);
}

TEST_F(InterfaceShotTest, TheUpgradePopupShowsWhileOpen) {
  // The bot stands in the upgrade zone from 102.1 s to 103.5 s.
  const std::vector<Shot> shots = ShootMeadow({100, 102.8}, "540x960");
  ASSERT_EQ(shots.size(), 2u);
  // Bare corners of the popup's dark panel (840 x 620 at the centre).
  const Vector2 panelCorners[] = {{140, 670}, {940, 670}, {140, 1250}};
  for (const Vector2& corner : panelCorners) {
    EXPECT_LT(Brightness(shots[1].AtCanvas(corner)), 70) << corner.x << "," << corner.y;
    EXPECT_GT(Brightness(shots[0].AtCanvas(corner)), 70) << corner.x << "," << corner.y;
  }
  const PixelRect title{{240, 1165}, {840, 1235}};
  EXPECT_GT(TemplateMatch(shots[1], "Upgrade", 52, engine::TextAlignment::MiddleCenter, title), 0.6f);
  EXPECT_LT(TemplateMatch(shots[0], "Upgrade", 52, engine::TextAlignment::MiddleCenter, title), 0.2f);
}

}  // namespace
}  // namespace render::testing
