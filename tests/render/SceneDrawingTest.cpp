#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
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
    GLEANER_SKIP_WITHOUT_GL();
    std::string problem;
    drawing = OffscreenRenderer::Open(kWidth, kHeight, problem);
    ASSERT_TRUE(drawing) << problem;
    engine.GetDisplay().SetScreenSize(kWidth, kHeight);
    engine::SceneObject& eye = GetScene().CreateObject("Eye");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<engine::Camera>();
    Add("Ground", engine::BuildPlaneMesh(engine::Vector2(400, 400), 1, 1), Material({0.3f, 0.7f, 0.2f, 1}));
  }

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

  Pixels Draw() {
    RunFrames(1);
    return {kWidth, kHeight, drawing->Draw(engine)};
  }

  Pixels::Rgb AtWorld(const Pixels& pixels, const engine::Vector3& world) const {
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return pixels.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
  }

  std::unique_ptr<OffscreenRenderer> drawing;
  engine::Camera* camera = nullptr;
};

TEST_F(SceneDrawingTest, TheSkyIsAboveTheHorizonAndTheGroundBelow) {
  engine.GetRenderSettings().skyMaterial = std::make_shared<engine::Material>("Sky");
  LookFrom({0, 2, 0}, {0, 0, 0});
  const Pixels pixels = Draw();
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
  EXPECT_EQ(top.r, 255);
  EXPECT_EQ(top.g, 0);
  EXPECT_EQ(top.b, 255);
}

TEST_F(SceneDrawingTest, ABoxThrowsItsShadowAwayFromTheSun) {
  engine.GetRenderSettings().sunDirection = engine::Vector3(1, -1, 0).Normalized();
  Add("Box", engine::BuildBoxMesh(), Material({0.8f, 0.2f, 0.2f, 1})).GetTransform().SetPosition({0, 2, 0});
  LookFrom({0, 20, 0}, {90, 0, 0});
  const Pixels pixels = Draw();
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
      Add("Tuft", tuft, grass)
          .GetTransform()
          .SetPosition({static_cast<float>(i % 40) * 0.5f - 10, 0.25f, static_cast<float>(i / 40) * 0.5f - 6});
    }
  };
  plant(10);
  Add("Far away", tuft, grass).GetTransform().SetPosition({500, 0, 0});
  Draw();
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
  EXPECT_EQ(drawing->Draw(engine), drawing->Draw(engine));
}

}  // namespace
}  // namespace render::testing
