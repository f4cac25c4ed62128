/*
 * Drives the flying token and the gold-gain label through their timed effects and checks them at
 * moments just before and after each change. Tokens are either placed in the stage or taken from a
 * pool of one, which forces the same object to be reused. The times in a test add up, so changing
 * one RunSeconds shifts the later checks.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextLabel.h"
#include "game/GameStage.h"
#include "presentation/GoldTextEffect.h"
#include "presentation/LeafVisualEffect.h"
#include "world/ObjectPoolManager.h"

namespace game::testing {
namespace {

// Two tokens placed at the origin, a pool of one half-size token, and the
// gold-gain label, hidden until a gain.
const std::string kEffects = GameStage(R"([
  {"name": "Pool", "components": [{"type": "ObjectPoolManager", "pools": [
    {"tag": "LeafVisual", "prefab": "#token", "size": 1}]}]},
  {"name": "Flying", "components": [{"type": "LeafVisualEffect"}]},
  {"name": "Still", "components": [{"type": "LeafVisualEffect"}]},
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Gain", "id": "gain", "active": false, "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]}]},
  {"name": "GainEffect", "components": [{"type": "GoldTextEffect", "gainText": "#gain"}]}
])",
                                       R"("templates": [
    {"name": "Token", "id": "token", "scale": [0.5, 0.5, 0.5], "components": [{"type": "LeafVisualEffect"}]}
  ], )");

// A scale other than one, so that a reused token reset to full size instead of its template's size
// would be noticed.
const engine::Vector3 kHalf{0.5f, 0.5f, 0.5f};

class FlightEffectsTest : public GameStageTest {
 protected:
  void SetUp() override {
    Load(kEffects);
    RunFrames(1);
  }
  // An unturned object faces (0, 0, 1), so z falls below 0 once it has turned more than a quarter
  // about the upright axis.
  static engine::Vector3 Facing(const engine::SceneObject& object) { return object.GetTransform().Forward(); }
  static void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
  }
  // The tag must match the pool entry in the stage. Position and rotation are given anew with each
  // spawn, but the scale is not, so the pool or the token has to restore it.
  engine::SceneObject& SpawnToken(const engine::Vector3& at) {
    return *ObjectPoolManager::Instance()->SpawnFromPool("LeafVisual", at, engine::Quaternion::Identity());
  }
  engine::TextLabel& Gain() { return Get<engine::TextLabel>("Canvas/Gain"); }
};

TEST_F(FlightEffectsTest, ATokenFliesSpinningOnceAndVanishesJustAfterArriving) {
  engine::SceneObject& flying = Find("Flying");
  engine::SceneObject& still = Find("Still");
  flying.GetComponent<LeafVisualEffect>()->SetTarget({4, 0, 0});
  // A target at the token's own position: a flight of no length must still spin and vanish on
  // time.
  still.GetComponent<LeafVisualEffect>()->SetTarget({0, 0, 0});

  RunSeconds(0.2);
  // Turned past a quarter already: a whole spin, not the short way, which
  // from no turn to a full turn would not turn at all.
  for (const engine::SceneObject* token : {&flying, &still}) EXPECT_LT(Facing(*token).z, 0) << token->Name();
  EXPECT_GT(flying.GetTransform().Position().x, 0);
  EXPECT_LT(flying.GetTransform().Position().x, 4);

  // At 0.8 seconds the flight and the turn are done, but the token is still active. It stays so at
  // 0.85 and is gone by 0.9.
  RunSeconds(0.6);
  ExpectNear(flying.GetTransform().Position(), {4, 0, 0}, "arrived");
  for (const engine::SceneObject* token : {&flying, &still}) {
    ExpectNear(Facing(*token), {0, 0, 1}, "one whole turn");
    EXPECT_TRUE(token->ActiveSelf());
  }
  RunSeconds(0.05);
  EXPECT_TRUE(flying.ActiveSelf());
  RunSeconds(0.05);
  EXPECT_FALSE(flying.ActiveSelf());
  EXPECT_FALSE(still.ActiveSelf());
}

TEST_F(FlightEffectsTest, ATokenReusedFromThePoolStartsClean) {
  engine::SceneObject& token = SpawnToken({0, 0, 0});
  token.GetComponent<LeafVisualEffect>()->SetTarget({4, 0, 0});
  RunSeconds(0.75);  // turning and shrinking
  // Cuts the flight short before it ends, leaving its tweens unfinished and its scale and rotation
  // part way.
  token.SetActive(false);

  engine::SceneObject& again = SpawnToken({1, 0, 0});
  // The rest of the test means something only if the pool hands back the same object.
  ASSERT_EQ(&again, &token);
  EXPECT_EQ(again.GetTransform().LocalScale(), kHalf);
  EXPECT_EQ(again.GetTransform().Rotation(), engine::Quaternion::Identity());
  again.GetComponent<LeafVisualEffect>()->SetTarget({1, 0, 4});
  RunSeconds(0.8);
  // The cut-short flight would have hidden it by now and pulled it away.
  EXPECT_TRUE(again.ActiveSelf());
  ExpectNear(again.GetTransform().Position(), {1, 0, 4}, "the new flight");
  RunSeconds(0.1);
  EXPECT_FALSE(again.ActiveSelf());
  // The token ends shrunk to nothing, so a later spawn must restore the scale even after a
  // complete flight.
  EXPECT_EQ(again.GetTransform().LocalScale(), engine::Vector3::Zero());
}

TEST_F(FlightEffectsTest, TheGainPopsInAndASecondGainHidesWithTheFirst) {
  GoldTextEffect::Instance()->ShowGain(5);
  EXPECT_TRUE(Gain().Object().ActiveSelf());
  EXPECT_EQ(Gain().text, "+5 Gold!");
  // Visible at once but at scale zero, from which it grows to full size within half a second.
  EXPECT_EQ(Gain().GetTransform().LocalScale(), engine::Vector3::Zero());
  RunSeconds(0.5);
  EXPECT_EQ(Gain().GetTransform().LocalScale(), engine::Vector3::One());

  RunSeconds(1.0);
  // The second gain comes 1.5 seconds after the first and changes the text at once.
  GoldTextEffect::Instance()->ShowGain(7);
  EXPECT_EQ(Gain().text, "+7 Gold!");
  // Now 1.95 seconds after the first gain, and by the next check 2.05. The label hides in between,
  // only about half a second into the second gain, so the first gain's timer decides.
  RunSeconds(0.45);
  EXPECT_TRUE(Gain().Object().ActiveSelf());
  RunSeconds(0.1);
  EXPECT_FALSE(Gain().Object().ActiveSelf());

  // A gain of 0 is shown like the others, and the label comes back after having been hidden.
  GoldTextEffect::Instance()->ShowGain(0);
  EXPECT_EQ(Gain().text, "+0 Gold!");
  EXPECT_TRUE(Gain().Object().ActiveSelf());
}

}  // namespace
}  // namespace game::testing
