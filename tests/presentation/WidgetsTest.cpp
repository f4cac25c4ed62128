/*
 * Loads small JSON stages into the engine, steps them frame by frame and checks what the
 * presentation components leave behind: scales, rotations, label text, texture offsets and the
 * stage's sky. Pointer input is only queued, so the press and release helpers run a frame to have
 * it routed. Expected values are worked out from the number of frames run, and the frame that the
 * set-up helpers run after loading counts towards them.
 */
#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Operations.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "presentation/ButtonClickEffect.h"
#include "presentation/PlayTimeDisplay.h"
#include "presentation/SkyBox.h"
#include "presentation/WaterFlow.h"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kNear = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kNear);
  EXPECT_NEAR(actual.y, expected.y, kNear);
  EXPECT_NEAR(actual.z, expected.z, kNear);
}

// A button of 100 by 100 pixels from (100, 100), resting at scale 2.
std::string ButtonStage() {
  return GameStage(R"([
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Play", "scale": [2, 2, 2], "components": [
      {"type": "ElementRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [100, 100], "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "Button"}, {"type": "ButtonClickEffect"}]}]}
])");
}

class ButtonClickEffectTest : public GameStageTest {
 protected:
  void SetUp() override {
    Load(ButtonStage());
    RunFrames(1);
  }
  ButtonClickEffect& Effect() { return Get<ButtonClickEffect>("Canvas/Play"); }
  float Scale() { return Find("Canvas/Play").GetTransform().LocalScale().x; }
  // Routed at the start of the next frame, which is run.
  void Press(const Vector2& at) {
    engine_.GetInterface().QueuePointerDown(0, at);
    RunFrames(1);
  }
  void Release(const Vector2& at) {
    engine_.GetInterface().QueuePointerUp(0, at);
    RunFrames(1);
  }
  // The button's lower corner is its pivot, so it covers 100 to 200 unscaled and 100 to 300 at
  // scale 2. 150 is inside and 700 outside either way, and also while the button shrinks.
  const Vector2 kOnButton{150, 150};
  const Vector2 kElsewhere{700, 700};
};

TEST_F(ButtonClickEffectTest, APressShrinksTheButtonOverAFewFramesAndTheReleaseSpringsItBack) {
  EXPECT_EQ(Effect().OriginalScale(), (Vector3{2, 2, 2}));
  Press(kOnButton);
  EXPECT_TRUE(Effect().IsPointerDown());
  // 0.05 s at 1/30 s a frame: the start, two thirds of the way, the target.
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  RunFrames(1);
  // One frame into the shrink this is 2 - 0.2 * (0.0333 / 0.05), about 1.867. A second frame makes
  // 0.0667 s, past the 0.05 s, so the scale has to stop at 1.8 and not run on to 1.733.
  EXPECT_NEAR(Scale(), 2.0f - 0.2f * (kFrameTime / 0.05f), kNear);
  RunFrames(1);
  EXPECT_FLOAT_EQ(Scale(), 1.8f);
  RunFrames(3);
  EXPECT_FLOAT_EQ(Scale(), 1.8f);

  // Released anywhere, the press ends.
  Release(kElsewhere);
  EXPECT_FALSE(Effect().IsPointerDown());
  // The release has already run one frame, so two more give the way back the same three frames as
  // the way down.
  RunFrames(2);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(ButtonClickEffectTest, AButtonMadeNonInteractableWhileHeldStaysPressedUntilItIsShownAgain) {
  Press(kOnButton);
  // With the frame run by the press this makes three, enough to reach 1.8 before the button is
  // switched off.
  RunFrames(2);
  Get<engine::Button>("Canvas/Play").interactable = false;
  Release(kOnButton);
  RunFrames(3);
  EXPECT_FLOAT_EQ(Scale(), 1.8f);
  EXPECT_TRUE(Effect().IsPointerDown());
  Find("Canvas/Play").SetActive(false);
  Find("Canvas/Play").SetActive(true);
  // No frame runs between showing the button and this check, so hiding and showing must restore
  // the scale at once and not animate it.
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  // Nor does a non-interactable button shrink.
  Press(kOnButton);
  RunFrames(3);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(ButtonClickEffectTest, AReleaseOfAPressThatBeganElsewhereChangesNothing) {
  Press(kElsewhere);
  // The move waits in the queue until the release runs its frame, so both are routed in that one
  // frame, the move first.
  engine_.GetInterface().QueuePointerMove(0, kOnButton);
  Release(kOnButton);
  RunFrames(3);
  EXPECT_FALSE(Effect().IsPointerDown());
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

class WidgetsTest : public GameStageTest {
 protected:
  // Text in more goes to the stage beside the objects, which is why callers end it with a comma.
  // The one frame run here counts in every later time sum.
  void Start(const std::string& objects, const std::string& more = "") {
    Load(GameStage(objects, more));
    RunFrames(1);
  }
};

TEST_F(WidgetsTest, ABillboardLooksTheWayTheCameraLooksAndShowsTheBubbleWhileTheBagIsFull) {
  Start(R"([
  {"name": "Game", "components": [{"type": "GameManager"}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -5], "rotation": [60, 20, 0],
   "components": [{"type": "Camera"}]},
  {"name": "Label", "position": [3, 1, 4], "components": [{"type": "BillboardUI", "BubbleFullBag": "#bubble"}],
   "children": [{"name": "Bubble", "id": "bubble"}]}
])");
  const auto forward = [this](std::string_view path) { return Find(path).GetTransform().Forward(); };
  // Parallel to the view, not turned towards the camera's position.
  ExpectNear(forward("Label"), forward("Main Camera"));
  EXPECT_FALSE(Find("Label/Bubble").ActiveSelf());

  // Instance is set because the stage has an object with a GameManager; the bubble follows that
  // game's bag.
  GameManager& game = *GameManager::Instance();
  for (int i = 0; i < game.playerStats.maxBagCapacity; ++i) game.CollectPiece(PieceType::Block);
  RunFrames(1);
  EXPECT_TRUE(Find("Label/Bubble").ActiveSelf());
  // The buff's bag is never full.
  game.isBuffActive = true;
  RunFrames(1);
  EXPECT_FALSE(Find("Label/Bubble").ActiveSelf());

  // Turning the camera after the first check shows that the label follows it from frame to frame
  // and is not aligned just once.
  Find("Main Camera").GetTransform().SetRotation(engine::Quaternion::Euler(10, -90, 0));
  RunFrames(1);
  ExpectNear(forward("Label"), forward("Main Camera"));
}

TEST_F(WidgetsTest, PlayTimeShowsWholeMinutesAndTwoDigitSeconds) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Minutes past an int's reach hold at its largest rather than wrap.
  const Case cases[] = {{59.9f, "Time: 0:59"},
                        {61, "Time: 1:01"},
                        {600, "Time: 10:00"},
                        {1e12f, "Time: 2147483647:24"},
                        {std::numeric_limits<float>::max(), "Time: 2147483647:00"}};
  for (const Case& time : cases) {
    SCOPED_TRACE(time.shown);
    // Loading afresh for each case starts the clock from zero, so the single long frame below is
    // the whole elapsed time.
    Load(GameStage(R"([{"name": "Clock", "components": [{"type": "TextLabel"}, {"type": "PlayTimeDisplay"}]}])"));
    engine_.RunFrame(time.seconds);
    EXPECT_EQ(Get<engine::TextLabel>("Clock").text, time.shown);
  }
}

TEST_F(WidgetsTest, PlayTimePausesWhileHidden) {
  Start(R"([{"name": "Clock", "components": [{"type": "TextLabel"}, {"type": "PlayTimeDisplay"}]}])");
  RunFrames(29);
  Find("Clock").SetActive(false);
  RunFrames(60);
  Find("Clock").SetActive(true);
  // 1 + 29 frames before hiding and 31 after make 61, or 2.03 s. Had the 60 hidden frames counted,
  // it would be 121 frames and the label would read 0:04.
  RunFrames(31);
  EXPECT_NEAR(Get<PlayTimeDisplay>("Clock").ElapsedTime(), 61 * kFrameTime, kNear);
  EXPECT_EQ(Get<engine::TextLabel>("Clock").text, "Time: 0:02");
}

TEST_F(WidgetsTest, ATurntableSetsItsItemAtATiltAndTurnsAboutItsOwnUpAxis) {
  Start(R"([{"name": "Table", "rotation": [20, 0, 0], "components": [{"type": "RotateItem", "model": "#sword"}],
             "children": [{"name": "Sword", "id": "sword"}]}])");
  const engine::Transform& sword = Find("Table/Sword").GetTransform();
  ExpectNear(sword.LocalPosition(), {-0.4f, 1.4f, -0.4f});
  EXPECT_NEAR(engine::Quaternion::Angle(sword.LocalRotation(), engine::Quaternion::Euler(0, 0, 65)), 0, 0.01f);
  // Taken after the first frame, so the turn made in that frame does not enter the comparison.
  const engine::Quaternion start = Find("Table").GetTransform().LocalRotation();
  RunFrames(30);
  // Thirty frames are one second, in which the table turns 45 degrees. Multiplying on the right
  // applies the turn in the table's own tilted frame; on the left it would be about the world's up
  // axis.
  const engine::Quaternion expected = start * engine::Quaternion::AngleAxis(45, Vector3::Up());
  EXPECT_NEAR(engine::Quaternion::Angle(Find("Table").GetTransform().LocalRotation(), expected), 0, 0.05f);
}

TEST_F(WidgetsTest, WaterScrollsItsOwnNormalMapWithoutWrapping) {
  // Both objects use the same material but only the pond flows, so the lake shows whether the
  // scrolling leaks into what they share.
  Start(R"([
  {"name": "Pond", "components": [{"type": "MeshFilter", "mesh": "plane"}, {"type": "MeshRenderer", "material": "water"},
                                  {"type": "WaterFlow", "flowSpeed": [1, 0.5]}]},
  {"name": "Lake", "components": [{"type": "MeshFilter", "mesh": "plane"}, {"type": "MeshRenderer", "material": "water"}]}
])",
        R"("assets": {"meshes": {"plane": {"primitive": "plane"}},
                      "pictures": {"ripples": {"color": [0.5, 0.5, 1], "width": 4, "height": 4}},
                      "materials": {"water": {"textures": {"_BumpMap": {"picture": "ripples", "scale": [3, 3]}}}}}, )");
  RunFrames(44);  // 1.5 s of flow since set-up
  const engine::TextureSlot pond = Get<engine::MeshRenderer>("Pond").EffectiveTexture("_BumpMap");
  // 45 frames at 1/30 s give 1.5 * 1 and 1.5 * 0.5. An offset wrapped at 1 would read 0.5 here.
  EXPECT_NEAR(pond.offset.x, 1.5f, kNear);
  EXPECT_NEAR(pond.offset.y, 0.75f, kNear);
  EXPECT_EQ(pond.scale, (Vector2{3, 3})) << "only the offset moves";
  EXPECT_EQ(Get<engine::MeshRenderer>("Lake").EffectiveTexture("_BumpMap").offset, Vector2::Zero());
}

TEST_F(WidgetsTest, TheSkyIsInstalledUnturnedAtSetUpAndAgainOnChangeSkybox) {
  // Both materials start with a rotation other than 0, and different ones, so the value read later
  // tells whether the component reset the sky or left the stage's alone.
  const std::string assets = R"("assets": {"materials": {
      "night": {"floats": {"_Rotation": 90}}, "day": {"floats": {"_Rotation": 45}}}},
    "settings": {"sky": "day"}, )";
  Start(R"([{"name": "Sky", "components": [{"type": "SkyBox", "Skybox": "night"}]}])", assets);
  engine::RenderSettings& render = engine_.GetRenderSettings();
  ASSERT_NE(render.skyMaterial, nullptr);
  EXPECT_EQ(render.skyMaterial, Get<SkyBox>("Sky").Skybox);
  EXPECT_EQ(render.skyMaterial->GetFloat("_Rotation"), 0.0f);

  render.skyMaterial->SetFloat("_Rotation", 30);
  // Taking the sky away as well as turning it makes the operation prove both halves: that it
  // installs the material and that it sets the rotation back to 0.
  render.skyMaterial = nullptr;
  engine::CallOperation(Find("Sky"), "ChangeSkybox");
  ASSERT_NE(render.skyMaterial, nullptr);
  EXPECT_EQ(render.skyMaterial->GetFloat("_Rotation"), 0.0f);

  // Without a sky of its own the stage keeps its own.
  Start(R"([{"name": "Sky", "components": [{"type": "SkyBox"}]}])", assets);
  ASSERT_NE(engine_.GetRenderSettings().skyMaterial, nullptr);
  // 45 is the day material's own value: an empty component neither replaces the stage's sky nor
  // resets its rotation.
  EXPECT_EQ(engine_.GetRenderSettings().skyMaterial->GetFloat("_Rotation"), 45.0f);
}

}  // namespace
}  // namespace game::testing
