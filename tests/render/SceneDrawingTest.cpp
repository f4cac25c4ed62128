/*
 * Builds small scenes, draws them into an offscreen target and judges the result by single pixels,
 * whole pictures or the renderer's frame statistics. The fixture opens the target, the camera and
 * the ground; a test adds objects, aims the camera and draws, which first runs one engine frame.
 * World points are projected through the same camera to find the pixel to look at. The
 * parameterized tests at the end compare pictures of one box before, during and after it is part
 * of a merged batch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/Image.h"
#include "render/GlTestSupport.h"

namespace render::testing {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 128;

// A small world drawn offscreen: a camera, a green ground and what a test
// adds.
class SceneDrawingTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The skip returns from SetUp and GoogleTest then leaves out the test body, as it does after a
    // failed assertion here. Tests can therefore use drawing and camera without checking them.
    GLEANER_SKIP_WITHOUT_GL();
    std::string problem;
    drawing = OffscreenRenderer::Open(kWidth, kHeight, problem);
    ASSERT_TRUE(drawing) << problem;
    // The screen must have the target's size, because projected screen points are used directly as
    // pixel positions.
    engine.GetDisplay().SetScreenSize(kWidth, kHeight);
    engine::SceneObject& eye = GetScene().CreateObject("Eye");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<engine::Camera>();
    Add("Ground", engine::BuildPlaneMesh(engine::Vector2(400, 400), 1, 1), Material({0.3f, 0.7f, 0.2f, 1}));
  }

  // Each call makes a new material, even for equal colours. Objects share one only when a test
  // passes the same pointer to both.
  static std::shared_ptr<engine::Material> Material(const engine::Color& color, std::string shader = "Standard") {
    auto material = std::make_shared<engine::Material>(std::move(shader));
    material->SetColor(engine::Material::kBaseColor, color);
    return material;
  }

  engine::SceneObject& Add(std::string name, std::shared_ptr<const engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material) {
    engine::SceneObject& object = GetScene().CreateObject(std::move(name));
    object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    return object;
  }

  void LookFrom(const engine::Vector3& position, const engine::Vector3& eulerDegrees) {
    camera->GetTransform().SetPosition(position);
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(eulerDegrees));
  }

  // Runs a frame before drawing, so every call also moves the world on by one frame. The batching
  // test counts on this to let the scenery settle.
  Pixels Draw() {
    RunFrames(1);
    return {kWidth, kHeight, drawing->Draw(engine)};
  }

  Pixels::Rgb AtWorld(const Pixels& pixels, const engine::Vector3& world) const {
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // Screen points count y from the bottom while the picture's first row is the top: y 0 is row
    // 127 and y 127 is row 0. The point has to be in view, since the pixel lookup does not check
    // its range.
    return pixels.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
  }

  std::unique_ptr<OffscreenRenderer> drawing;
  engine::Camera* camera = nullptr;
};

TEST_F(SceneDrawingTest, TheSkyIsAboveTheHorizonAndTheGroundBelow) {
  engine.GetRenderSettings().skyMaterial = std::make_shared<engine::Material>("Sky");
  LookFrom({0, 2, 0}, {0, 0, 0});
  const Pixels pixels = Draw();
  // A level camera puts the horizon at the middle row, 64. Rows 2 and 125 are far from it on
  // either side.
  const Pixels::Rgb sky = pixels.At(kWidth / 2, 2);
  const Pixels::Rgb ground = pixels.At(kWidth / 2, kHeight - 3);
  EXPECT_GT(sky.b, sky.r + 20);
  EXPECT_GT(ground.g, ground.r + 20);
  EXPECT_GT(ground.g, ground.b + 20);
}

TEST_F(SceneDrawingTest, WithoutASkyTheCameraBackgroundShows) {
  camera->backgroundColor = engine::Color(1, 0, 1, 1);
  LookFrom({0, 2, 0}, {-30, 0, 0});  // tilted up, the top over the horizon
  const Pixels::Rgb top = Draw().At(kWidth / 2, 0);
  // The comparison is exact because the background must arrive as given, without light or shading
  // applied.
  EXPECT_EQ(top.r, 255);
  EXPECT_EQ(top.g, 0);
  EXPECT_EQ(top.b, 255);
}

TEST_F(SceneDrawingTest, ABoxThrowsItsShadowAwayFromTheSun) {
  engine.GetRenderSettings().sunDirection = engine::Vector3(1, -1, 0).Normalized();
  Add("Box", engine::BuildBoxMesh(), Material({0.8f, 0.2f, 0.2f, 1})).GetTransform().SetPosition({0, 2, 0});
  LookFrom({0, 20, 0}, {90, 0, 0});
  const Pixels pixels = Draw();
  // The light moves one unit along x for each unit it falls, so the shadow of a box 2 above the
  // ground lies around x = 2. The point at -2 is equally far from the box on the sunny side, and
  // from straight above the box hides neither.
  const Pixels::Rgb shadowed = AtWorld(pixels, {2, 0, 0});
  const Pixels::Rgb open = AtWorld(pixels, {-2, 0, 0});
  EXPECT_LT(shadowed.g + 40, open.g);
}

// Renderers that share a mesh and a material are one instanced draw however
// many there are; those out of view are not drawn at all.
TEST_F(SceneDrawingTest, SharedMeshesAndMaterialsAreOneDrawAndUnseenOnesAreCulled) {
  LookFrom({0, 30, 0}, {90, 0, 0});
  const auto tuft = engine::BuildConeMesh(0.1f, 0.5f, 6);
  const auto grass = Material({0.4f, 0.8f, 0.3f, 1}, "Grass");
  const auto plant = [&](int count) {
    for (int i = 0; i < count; ++i) {
      // Rows of 40, half a unit apart: x runs from -10 to 9.5 and, with 990 tufts, z from -6 to 6,
      // all within view. A second call starts again at the first place, which does not matter as
      // renderers are counted, not places.
      Add("Tuft", tuft, grass)
          .GetTransform()
          .SetPosition({static_cast<float>(i % 40) * 0.5f - 10, 0.25f, static_cast<float>(i / 40) * 0.5f - 6});
    }
  };
  plant(10);
  Add("Far away", tuft, grass).GetTransform().SetPosition({500, 0, 0});
  Draw();
  // Kept as a copy, so the next draw cannot change the numbers it is compared with.
  const FrameStats few = drawing->LastStats();
  plant(990);
  Draw();
  const FrameStats many = drawing->LastStats();
  EXPECT_EQ(few.renderers, 1 + 10);  // the ground and the tufts in view
  EXPECT_EQ(many.renderers, 1 + 1000);
  EXPECT_EQ(many.drawCalls, few.drawCalls);
}

TEST_F(SceneDrawingTest, DrawingTheSameFrameTwiceGivesTheSamePixels) {
  engine.GetRenderSettings().skyMaterial = std::make_shared<engine::Material>("Sky");
  Add("Box", engine::BuildBoxMesh(), Material({0.8f, 0.2f, 0.2f, 0.5f})).GetTransform().SetPosition({0, 1, 4});
  LookFrom({0, 2, -2}, {10, 0, 0});
  RunFrames(1);
  // Calls the renderer directly and not through the helper, which would run a frame between the
  // two pictures. The half transparent box brings blending into the comparison.
  EXPECT_EQ(drawing->Draw(engine), drawing->Draw(engine));
}

// A sign in the world is part of the scene: a box in front of it hides it
// where it covers it, while a panel on the screen covers both.
TEST_F(SceneDrawingTest, WorldCanvasesHideBehindWhatIsInFrontAndScreenCanvasesCoverAll) {
  LookFrom({0, 2, 0}, {0, 0, 0});
  Add("Box", engine::BuildBoxMesh(), Material({0.9f, 0.1f, 0.1f, 1})).GetTransform().SetPosition({0, 2, 4});
  engine::SceneObject& sign = GetScene().CreateObject("Sign");
  sign.AddComponent<engine::ElementRect>().SetSizeDelta({400, 400});
  auto& signCanvas = sign.AddComponent<engine::Canvas>();
  signCanvas.SetSpace(engine::CanvasSpace::World);
  // 400 units at a scale of 0.01 make a sign 4 world units wide.
  signCanvas.SetWorldSize({400, 400});
  sign.AddComponent<engine::Image>().color = {0.1f, 0.1f, 1, 1};
  sign.GetTransform().SetPosition({0, 2, 8});
  sign.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});

  const Pixels behind = Draw();
  const Pixels::Rgb box = AtWorld(behind, {0, 2, 3.5f});
  // Seen from the origin, the box's front edge at x = 0.5 and z = 3.5 covers the sign out to 0.5 *
  // 8 / 3.5, about 1.14. At 1.5 the sign shows beside it.
  const Pixels::Rgb signBeside = AtWorld(behind, {1.5f, 2, 8});
  EXPECT_GT(box.r, box.b + 60);
  EXPECT_GT(signBeside.b, signBeside.r + 60);

  engine::SceneObject& hud = GetScene().CreateObject("Hud");
  hud.AddComponent<engine::Canvas>();
  engine::SceneObject& panel = GetScene().CreateObject("Panel", &hud);
  auto& rect = panel.AddComponent<engine::ElementRect>();
  rect.SetAnchors(engine::Vector2::Zero(), engine::Vector2::Zero());
  rect.SetSizeDelta({kWidth, kHeight});
  // The panel is as large as the screen and anchored to its corner, so it is placed at the middle,
  // (48, 64), to cover all of it.
  rect.SetAnchoredPosition({kWidth / 2, kHeight / 2});
  panel.AddComponent<engine::Image>().color = {0.1f, 1, 0.1f, 1};
  const Pixels covered = Draw();
  for (const engine::Vector3& at : {engine::Vector3(0, 2, 3.5f), engine::Vector3(1.5f, 2, 8)}) {
    const Pixels::Rgb seen = AtWorld(covered, at);
    EXPECT_GT(seen.g, seen.r + 60);
    EXPECT_GT(seen.g, seen.b + 60);
  }
}

// What happens to a box once it has stood still long enough to be merged
// into the scenery's batch: each phase sets it up. The reference is drawn
// first, before anything settles, so it is the plain instanced drawing of
// what the changed box must look like. The box shares its batch with the
// ground and a post, so a stale batch would show.
enum class Phase { Reference, Settled, Changed };

// A plain function pointer, so the lambdas in the table cannot capture; what they keep between
// phases has to be static.
struct SceneryChange {
  const char* name;
  void (*apply)(engine::Scene& scene, engine::SceneObject& box, Phase phase);
};

void PlaceBox(engine::SceneObject& box, bool changed) {
  box.GetTransform().SetPosition(changed ? engine::Vector3(3, 1, 2.5f) : engine::Vector3(1.5f, 1, 0.5f));
}

// Reference and Changed must give the same look, as their pictures are compared, and Settled a
// different one, or a stale batch would go unnoticed.
const SceneryChange kSceneryChanges[] = {
    {"Moved", [](engine::Scene&, engine::SceneObject& box, Phase phase) { PlaceBox(box, phase != Phase::Settled); }},
    {"Hidden",
     [](engine::Scene&, engine::SceneObject& box, Phase phase) {
       PlaceBox(box, false);
       box.GetComponent<engine::MeshRenderer>()->visible = phase == Phase::Settled;
     }},
    {"MeshSwapped",
     [](engine::Scene&, engine::SceneObject& box, Phase phase) {
       // Built once and kept, so all phases hand over the same two meshes.
       static const auto cube = engine::BuildBoxMesh();
       static const auto ball = engine::BuildSphereMesh(1.2f);
       PlaceBox(box, false);
       box.GetComponent<engine::MeshFilter>()->mesh = phase == Phase::Settled ? cube : ball;
     }},
    {"Recoloured",
     [](engine::Scene&, engine::SceneObject& box, Phase phase) {
       PlaceBox(box, false);
       engine::MaterialPropertyBlock block;
       // Settled passes an empty block, which takes back the blue that Reference set and leaves
       // the material's own red.
       if (phase != Phase::Settled) block.SetColor(engine::Material::kBaseColor, {0.2f, 0.3f, 0.9f, 1});
       box.GetComponent<engine::MeshRenderer>()->SetPropertyBlock(block);
     }},
    {"Destroyed",
     [](engine::Scene& scene, engine::SceneObject& box, Phase phase) {
       PlaceBox(box, false);
       // The box is visible when it is destroyed, so its absence from the picture is the work of
       // Destroy and not of this flag.
       box.GetComponent<engine::MeshRenderer>()->visible = phase != Phase::Reference;
       if (phase == Phase::Changed) scene.Destroy(box);
     }},
};

class SceneryBatchTest : public SceneDrawingTest, public ::testing::WithParamInterface<SceneryChange> {};

// Settled scenery is drawn merged, with the same pixels, and the frame a
// member changes shows the change: never where or what it was.
TEST_P(SceneryBatchTest, ABatchedBoxThatChangesDrawsAsItIsNow) {
  engine.GetRenderSettings().sunDirection = engine::Vector3(1, -1, 0.5f).Normalized();
  Add("Post", engine::BuildCylinderMesh(0.3f, 2), Material({0.9f, 0.8f, 0.3f, 1}))
      .GetTransform()
      .SetPosition({0, 1, 3});
  engine::SceneObject& box = Add("Box", engine::BuildBoxMesh(), Material({0.8f, 0.2f, 0.2f, 1}));
  LookFrom({0, 14, -6}, {65, 0, 0});
  GetParam().apply(GetScene(), box, Phase::Reference);
  const Pixels reference = Draw();

  GetParam().apply(GetScene(), box, Phase::Settled);
  const Pixels unsettled = Draw();
  const FrameStats instanced = drawing->LastStats();
  Pixels settled;
  // Each draw runs a frame, so the box stands still for six more frames and the batch can form.
  for (int frame = 0; frame < 6; ++frame) settled = Draw();
  // Without this check the test could pass with no batch ever made, and the last comparison would
  // prove nothing.
  EXPECT_LT(drawing->LastStats().drawCalls, instanced.drawCalls) << "the scenery was never batched";
  EXPECT_EQ(settled.rgba, unsettled.rgba);

  GetParam().apply(GetScene(), box, Phase::Changed);
  // Only one frame runs after the change, so a batch rebuilt a frame late would already fail.
  EXPECT_EQ(Draw().rgba, reference.rgba);
}

// GoogleTest puts these names into the test names, so they must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Changes, SceneryBatchTest, ::testing::ValuesIn(kSceneryChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace render::testing
