/*
 * Checks what a grass tuft looks like: its colours, its height, its sway, and the marks that a
 * reaction and a cut leave on it. Tuft and LookStage write the stage as text, the fixture loads it
 * and runs one frame so that the components set themselves up, and BlockOf reads back a renderer's
 * property block. Colour, reaction and cut all write to that same block, so the last test runs
 * them in turn and checks that none wipes out another's values.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Trigonometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "world/Grass.h"
#include "world/GrassColorRandomizer.h"
#include "world/GrassReactionZone.h"

namespace game::testing {
namespace {

// Colours pass through HSV and back, which rounds, so they are compared with this tolerance.
constexpr float kColourPrecision = 1e-5f;

void ExpectColourNear(const engine::Color& actual, const engine::Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, kColourPrecision);
  EXPECT_NEAR(actual.g, expected.g, kColourPrecision);
  EXPECT_NEAR(actual.b, expected.b, kColourPrecision);
  EXPECT_NEAR(actual.a, expected.a, kColourPrecision);
}

struct Variation {
  const char* what;
  engine::Color base;
  float saturationChange;
  float brightnessChange;
  float saturation;  // after the change
  float brightness;
};

TEST(GrassColourVariation, SaturationAndBrightnessStayWithinZeroAndOneAndTheHueAndOpacityAreKept) {
  // The changes are added and then held within 0 and 1. In the first case 0.02 - 0.05 would be
  // -0.03 and gives 0; in the third a brightness of 0.8 - 0.05 gives 0.75. The last base has a
  // saturation of (0.8 - 0.3) / 0.8 = 0.625, and its alpha of 0.2 becomes 1.
  const Variation cases[] = {
      {"pale base pushed below grey", engine::Color::HSVToRGB(0.3f, 0.02f, 0.6f), -0.05f, 0, 0, 0.6f},
      {"full brightness pushed up", engine::Color(0.5f, 1, 0.5f, 1), 0, 0.05f, 0.5f, 1},
      {"full saturation pushed up", engine::Color(0, 0.8f, 0, 1), 0.05f, -0.05f, 1, 0.75f},
      {"a see-through base comes out opaque", engine::Color(0.3f, 0.8f, 0.3f, 0.2f), 0, 0, 0.625f, 0.8f},
  };
  for (const Variation& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Color varied = GrassColorRandomizer::Varied(c.base, c.saturationChange, c.brightnessChange);
    float hue = 0;
    float saturation = 0;
    float brightness = 0;
    engine::Color::RGBToHSV(varied, hue, saturation, brightness);
    EXPECT_NEAR(saturation, c.saturation, kColourPrecision);
    EXPECT_NEAR(brightness, c.brightness, kColourPrecision);
    EXPECT_EQ(varied.a, 1);
    float baseHue = 0;
    float baseSaturation = 0;
    float baseBrightness = 0;
    engine::Color::RGBToHSV(c.base, baseHue, baseSaturation, baseBrightness);
    // At a saturation of 0 the colour is grey and has no hue to compare.
    if (saturation > 0) {
      EXPECT_NEAR(hue, baseHue, kColourPrecision);
    }
  }
}

const std::string kAssets = R"("assets": {"meshes": {"blade": {"primitive": "box"}},
  "materials": {"grass": {"floats": {"_CutHeight": 1, "_Highlight": 0}}}}, )";

// A tuft on the grass layer with a renderer; `components` continue its list.
std::string Tuft(const std::string& name, const std::string& position, const std::string& components = "",
                 const std::string& more = "", int layer = 8) {
  // The text begins with a comma because it follows the objects that LookStage puts first. What is
  // passed in more lands among the fields of the object itself, such as its scale, while
  // components land in its component list.
  return R"(, {"name": ")" + name + R"(", "id": ")" + name + R"(", "tag": "Grass", "layer": )" +
         std::to_string(layer) + R"(, "position": )" + position + more + R"(, "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.2},
    {"type": "MeshFilter", "mesh": "blade"}, {"type": "MeshRenderer", "material": "grass"})" +
         components + "]}";
}

std::string LookStage(const std::string& objects) {
  return GameStage(R"([
  {"name": "Game", "components": [{"type": "GameManager"}]},
  {"name": "Reaction", "components": [{"type": "GrassReactionZone", "grassLayer": [8]}]})" +
                       objects + "]",
                   kAssets);
}

class GrassLookTest : public GameStageTest {
 protected:
  void Start(const std::string& objects) {
    Load(LookStage(objects));
    RunFrames(1);
  }
  engine::MaterialPropertyBlock BlockOf(const std::string& path) {
    engine::MaterialPropertyBlock block;
    Get<engine::MeshRenderer>(path).GetPropertyBlock(block);
    return block;
  }
  GrassReactionZone& Reaction() { return Get<GrassReactionZone>("Reaction"); }
  // Narrowed to float because the blocks hold floats; the tests compare the time exactly.
  float Now() { return static_cast<float>(engine_.GetTime().Now()); }
};

const std::string kRandomized = R"(, {"type": "GrassColorRandomizer"})";

TEST_F(GrassLookTest, EachRendererGetsItsOwnColoursAndWithoutVariationTheOpaqueBaseColours) {
  // One and Two keep the default variation, so their random draws differ. Plain has none, and its
  // alphas of 0.5 and 0 both come out as 1.
  Start(Tuft("One", "[0, 0, 0]", kRandomized) + Tuft("Two", "[1, 0, 0]", kRandomized) +
        Tuft("Plain", "[2, 0, 0]", R"(, {"type": "GrassColorRandomizer", "saturationVariation": 0,
          "brightnessVariation": 0, "topColorBase": [0.2, 0.6, 0.3, 0.5], "bottomColorBase": [0.1, 0.4, 0.2, 0]})"));
  const engine::MaterialPropertyBlock one = BlockOf("One");
  const engine::MaterialPropertyBlock two = BlockOf("Two");
  ASSERT_TRUE(one.HasProperty("_BaseColor"));
  ASSERT_TRUE(one.HasProperty("_ShadowColor"));
  EXPECT_NE(one.GetColor("_BaseColor"), two.GetColor("_BaseColor"));
  EXPECT_NE(one.GetColor("_ShadowColor"), two.GetColor("_ShadowColor"));
  // Within the variation of the defaults: the top stays a light green.
  float hue = 0;
  float saturation = 0;
  float brightness = 0;
  engine::Color::RGBToHSV(one.GetColor("_BaseColor"), hue, saturation, brightness);
  EXPECT_NEAR(saturation, 0.625f, 0.05f + kColourPrecision);
  EXPECT_NEAR(brightness, 0.8f, 0.05f + kColourPrecision);

  const engine::MaterialPropertyBlock plain = BlockOf("Plain");
  ExpectColourNear(plain.GetColor("_BaseColor"), {0.2f, 0.6f, 0.3f, 1});
  ExpectColourNear(plain.GetColor("_ShadowColor"), {0.1f, 0.4f, 0.2f, 1});
}

TEST_F(GrassLookTest, ARandomHeightKeepsTheWidthAndASwayRocksAboutTheUprightAxisAroundTheStart) {
  Start(Tuft("Tall", "[0, 0, 0]", R"(, {"type": "GrassRandomScaler", "minHeight": 0.7, "maxHeight": 0.9})",
             R"(, "scale": [2, 1, 3])") +
        Tuft("Swaying", "[1, 0, 0]", R"(, {"type": "GrassSway", "swayAmount": 10, "swaySpeed": 3})",
             R"(, "rotation": [20, 40, 0])"));
  // Only y is drawn anew; x and z keep the 2 and 3 of the stage.
  const engine::Vector3 scale = Find("Tall").GetTransform().LocalScale();
  EXPECT_EQ(scale.x, 2);
  EXPECT_EQ(scale.z, 3);
  EXPECT_GE(scale.y, 0.7f);
  EXPECT_LE(scale.y, 0.9f);

  const engine::Quaternion start = engine::Quaternion::Euler(20, 40, 0);
  for (int frame = 0; frame < 20; ++frame) {
    RunFrames(1);
    const float degrees = 10 * engine::Sin(Now() * 3);
    // The turn stands to the right of the start, so it goes about the tuft's own upright axis,
    // which the start has tilted. The angle comes from the clock and not from the last frame, so
    // no error adds up over the frames.
    const engine::Quaternion expected = start * engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up());
    const engine::Quaternion actual = Find("Swaying").GetTransform().Rotation();
    EXPECT_NEAR(engine::Quaternion::Angle(actual, expected), 0, 0.01f) << "frame " << frame;
  }
}

TEST_F(GrassLookTest, AReactionMarksEveryRendererOnTheGrassLayersInReachAndSkipsTheRest) {
  // Seen from (0, 0.5, 0) the centre of Edge is 3.93 away and that of Far 4.53, so even the near
  // side of Far, at 4.33, is out of reach. Elsewhere is near enough but on layer 3. Bare is on the
  // right layer but has no renderer to mark.
  Start(Tuft("Near", "[1, 0, 0]") + Tuft("Edge", "[0, 0, 3.9]") + Tuft("Far", "[0, 0, 4.5]") +
        Tuft("Hidden", "[-1, 0, 0]") + Tuft("Elsewhere", "[0, 0, 1]", "", "", 3) +
        R"(, {"name": "Bare", "layer": 8, "position": [0, 0, -1], "components": [
          {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}]})");
  // Hidden must be inactive at the very moment of the reaction; it is shown again before its block
  // is read.
  Find("Hidden").SetActive(false);
  RunSeconds(0.5);
  const float time = Now();
  Reaction().React({0, 0.5f, 0});
  Find("Hidden").SetActive(true);
  for (const char* reached : {"Near", "Edge"}) {
    SCOPED_TRACE(reached);
    const engine::MaterialPropertyBlock block = BlockOf(reached);
    EXPECT_EQ(block.GetVector("_CutCenter"), engine::Vector4(0, 0.5f, 0, 0));
    EXPECT_EQ(block.GetFloat("_CutTime"), time);
    EXPECT_FLOAT_EQ(block.GetFloat("_CutPower"), 0.1f);
  }
  for (const char* untouched : {"Far", "Hidden", "Elsewhere"}) EXPECT_TRUE(BlockOf(untouched).IsEmpty()) << untouched;

  // Nothing in reach: nothing changes. A later reaction overwrites all three.
  Reaction().React({50, 0, 50});
  EXPECT_EQ(BlockOf("Near").GetFloat("_CutTime"), time);
  RunSeconds(0.5);
  Reaction().React({1, 0, 1});
  const engine::MaterialPropertyBlock again = BlockOf("Near");
  EXPECT_EQ(again.GetVector("_CutCenter"), engine::Vector4(1, 0, 1, 0));
  EXPECT_EQ(again.GetFloat("_CutTime"), Now());
  EXPECT_GT(Now(), time);
  EXPECT_FLOAT_EQ(again.GetFloat("_CutPower"), 0.1f);
}

TEST_F(GrassLookTest, ACutAfterAReactionKeepsTheReactionAndTheColours) {
  // With a limit level of 0 the tuft is cut without raising the weapon level first. One damage
  // leaves 3 of 4 health, above half, which gives the 0.6 and 0.1 below.
  Start(Tuft("Tuft", "[0, 0, 0]", kRandomized + R"(, {"type": "Grass", "Parent": "#Tuft", "limitLevel": 0,
    "maxHealth": 4})"));
  const engine::MaterialPropertyBlock coloured = BlockOf("Tuft");
  Reaction().React({0.5f, 0, 0});
  const engine::MaterialPropertyBlock reacted = BlockOf("Tuft");
  Get<Grass>("Tuft").TakeDamage(1, 0);
  const engine::MaterialPropertyBlock cut = BlockOf("Tuft");
  EXPECT_FLOAT_EQ(cut.GetFloat("_CutHeight"), 0.6f);
  EXPECT_FLOAT_EQ(cut.GetFloat("_Highlight"), 0.1f);
  for (const char* kept : {"_BaseColor", "_ShadowColor"}) {
    EXPECT_EQ(cut.GetColor(kept), coloured.GetColor(kept)) << kept;
  }
  EXPECT_EQ(cut.GetVector("_CutCenter"), reacted.GetVector("_CutCenter"));
  EXPECT_EQ(cut.GetFloat("_CutTime"), reacted.GetFloat("_CutTime"));
  EXPECT_EQ(cut.GetFloat("_CutPower"), reacted.GetFloat("_CutPower"));
  // Makes sure that the comparisons above were not between two missing values.
  EXPECT_TRUE(reacted.HasProperty("_CutPower"));
}

}  // namespace
}  // namespace game::testing
