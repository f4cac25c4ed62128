/*
 * Checks how a stage's JSON settings reach an engine in two steps: reading turns the parsed node
 * into a settings value, and applying writes that value into the engine's physics and render
 * settings. Problems don't stop the reader; they gather in the error list of the ParsedNode, which
 * the tests look at after reading. The pointer "/settings" given with the JSON is the prefix of
 * each reported position. A sky is named in the JSON and looked up in the AssetLibrary handed to
 * the reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "content/StageSettings.h"
#include "content/assets/AssetTestSupport.h"
#include "engine/Engine.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

// Applying a stage that says nothing must put back what a fresh engine has.
TEST(StageSettingsTest, DefaultsAreTheEnginesOwn) {
  engine::Engine fresh;
  // Gravity, ground, fog, ambient light and sky are moved off their defaults, so the test fails if
  // applying skips a setting the stage leaves out. The sun and the other fog values stay
  // untouched; for them the test shows only that the reader's defaults match a fresh engine's.
  engine::Engine changed;
  changed.GetPhysics().SetGravity(Vector3(0, -1, 0));
  changed.GetPhysics().SetGround(std::nullopt);
  changed.GetRenderSettings().fog = true;
  changed.GetRenderSettings().ambientLight = Color(1, 0, 0);
  changed.GetRenderSettings().skyMaterial = std::make_shared<engine::Material>();

  testing::ParsedNode parsed("{}", "/settings");
  ApplyStageSettings(ReadStageSettings(parsed.node, AssetLibrary{}), changed);
  EXPECT_TRUE(parsed.errors.Empty());

  EXPECT_EQ(changed.GetPhysics().Gravity(), fresh.GetPhysics().Gravity());
  EXPECT_EQ(changed.GetPhysics().Ground(), fresh.GetPhysics().Ground());
  const engine::RenderSettings& a = changed.GetRenderSettings();
  const engine::RenderSettings& b = fresh.GetRenderSettings();
  // Shared pointers compare by address, so the material put in above can't pass for the fresh
  // engine's own.
  EXPECT_EQ(a.skyMaterial, b.skyMaterial);
  EXPECT_EQ(a.ambientLight, b.ambientLight);
  EXPECT_EQ(a.sunDirection, b.sunDirection);
  EXPECT_EQ(a.sunColor, b.sunColor);
  EXPECT_EQ(a.sunIntensity, b.sunIntensity);
  EXPECT_EQ(a.fog, b.fog);
  EXPECT_EQ(a.fogMode, b.fogMode);
  EXPECT_EQ(a.fogColor, b.fogColor);
  EXPECT_EQ(a.fogStart, b.fogStart);
  EXPECT_EQ(a.fogEnd, b.fogEnd);
  EXPECT_EQ(a.fogDensity, b.fogDensity);
}

TEST(StageSettingsTest, ReadsAndAppliesEverySetting) {
  AssetLibrary assets;
  // The material must be in the library before the read, because the name "dusk" is resolved
  // there.
  assets.materials.emplace("dusk", std::make_shared<engine::Material>("Sky", "dusk"));
  testing::ParsedNode parsed(R"({"gravity": [0, -20, 1], "ground": null, "sky": "dusk", "ambientLight": [0.1, 0.2, 0.3],
      "light": {"direction": [0, -2, 0], "color": [1, 1, 0.5], "intensity": 2},
      "fog": {"mode": "Exponential", "color": [0.2, 0.2, 0.2, 1], "start": 5, "end": 50, "density": 0.05}})",
                             "/settings");
  engine::Engine engine;
  ApplyStageSettings(ReadStageSettings(parsed.node, assets), engine);
  ASSERT_TRUE(parsed.errors.Empty()) << parsed.Problems();

  EXPECT_EQ(engine.GetPhysics().Gravity(), Vector3(0, -20, 1));
  // An explicit null takes the ground away, whereas a missing key keeps the default.
  EXPECT_FALSE(engine.GetPhysics().Ground().has_value());
  const engine::RenderSettings& look = engine.GetRenderSettings();
  EXPECT_EQ(look.skyMaterial, assets.materials.at("dusk"));
  // Three numbers are enough for a colour; the alpha is then 1.
  EXPECT_EQ(look.ambientLight, Color(0.1f, 0.2f, 0.3f, 1));
  // The stage gave [0, -2, 0]; the direction is kept at length 1.
  EXPECT_EQ(look.sunDirection, Vector3(0, -1, 0));
  EXPECT_EQ(look.sunColor, Color(1, 1, 0.5f, 1));
  EXPECT_EQ(look.sunIntensity, 2.0f);
  EXPECT_TRUE(look.fog);
  EXPECT_EQ(look.fogMode, engine::FogMode::Exponential);
  EXPECT_EQ(look.fogColor, Color(0.2f, 0.2f, 0.2f, 1));
  EXPECT_EQ(look.fogStart, 5.0f);
  EXPECT_EQ(look.fogEnd, 50.0f);
  EXPECT_EQ(look.fogDensity, 0.05f);
}

TEST(StageSettingsTest, AGroundHeightMovesTheGround) {
  testing::ParsedNode parsed(R"({"ground": -2.5})", "/settings");
  EXPECT_EQ(ReadStageSettings(parsed.node, AssetLibrary{}).ground, -2.5f);
  EXPECT_TRUE(parsed.errors.Empty());
}

TEST(StageSettingsTest, TheLightsDirectionIsNormalisedAtAnyScale) {
  const float half = std::sqrt(0.5f);
  // A fixed cut-off for short vectors would lose [0.00001, 0, 0]. At the other end 3e38 squared
  // overflows a float, so a plain length would be infinite and dividing by it would give 0 instead
  // of 0.7071.
  const std::pair<const char*, Vector3> cases[] = {
      {"[0, -2, 0]", Vector3(0, -1, 0)},
      {"[0.00001, 0, 0]", Vector3(1, 0, 0)},
      {"[3e38, 0, 3e38]", Vector3(half, 0, half)},
  };
  for (const auto& [direction, expected] : cases) {
    SCOPED_TRACE(direction);
    testing::ParsedNode parsed(std::string(R"({"light": {"direction": )") + direction + "}}", "/settings");
    const Vector3 read = ReadStageSettings(parsed.node, AssetLibrary{}).sunDirection;
    ASSERT_TRUE(parsed.errors.Empty()) << parsed.Problems();
    EXPECT_NEAR(read.x, expected.x, 1e-6f);
    EXPECT_NEAR(read.y, expected.y, 1e-6f);
    EXPECT_NEAR(read.z, expected.z, 1e-6f);
  }
}

TEST(StageSettingsTest, ProblemsAreReportedAtTheirPointer) {
  // Only the first problem counts in each case. Of gravity's -3e38 and 3e38 that is the one at
  // index 1. A start of 10 and an end of 5 are each fine alone, so their clash is reported at the
  // fog object and not at either key.
  const testing::ProblemCase cases[] = {
      {R"({"wind": 1})", "/settings/wind", "unknown key \"wind\""},
      {R"({"gravity": [0, -9.81]})", "/settings/gravity", "3 numbers"},
      {R"({"gravity": [0, -3e38, 3e38]})", "/settings/gravity/1", "between -1000 and 1000, got -3e+38"},
      {R"({"ground": "flat"})", "/settings/ground", "expected a number"},
      {R"({"sky": "night"})", "/settings/sky", "unknown material \"night\""},
      {R"({"ambientLight": [2, 0, 0]})", "/settings/ambientLight/0", "between 0 and 1"},
      {R"({"light": {"direction": [0, 0, 0]}})", "/settings/light/direction", "may not be [0, 0, 0]"},
      {R"({"light": {"shadows": true}})", "/settings/light/shadows", "unknown key"},
      {R"({"fog": {"mode": "Thick"}})", "/settings/fog/mode", "unknown fog mode \"Thick\"; expected one of Linear"},
      {R"({"fog": {"start": 10, "end": 5}})", "/settings/fog", "end beyond where it starts"},
      {R"({"fog": {"density": -1}})", "/settings/fog/density", "between 0 and 1"},
      {R"({"fog": true})", "/settings/fog", "expected an object"},
  };
  for (const testing::ProblemCase& c : cases) {
    SCOPED_TRACE(c.json);
    testing::ParsedNode parsed(c.json, "/settings");
    // The result is dropped, since the reader returns settings even when it has recorded problems.
    // The empty library makes "night" unknown.
    ReadStageSettings(parsed.node, AssetLibrary{});
    testing::ExpectFirstProblem(parsed, c);
  }
}

}  // namespace
}  // namespace content
