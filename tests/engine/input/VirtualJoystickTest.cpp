/*
 * Drives an on-screen stick with hand-made pointer events and checks the axes it reports and the
 * place of its knob. A press takes hold of the stick, drags by the same pointer tilt it, and a
 * release or a deactivation brings it back to rest. Axes can also be set from code, and the tests
 * fix which source wins. The fixture builds a fresh stick and knob for each test, so a test may
 * change the settings freely.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/input/VirtualJoystick.h"

namespace engine::testing {
namespace {

constexpr float kTolerance = 1e-5f;

class VirtualJoystickTest : public EngineTest {
 protected:
  // A stick resting at (200, 300) with a knob child and 100 pixels of range.
  VirtualJoystickTest()
      : stick(GetScene().CreateObject("Stick").AddComponent<VirtualJoystick>()),
        knobObject(GetScene().CreateObject("Knob", &stick.Object())) {
    stick.GetTransform().SetPosition({200.0f, 300.0f, 0.0f});
    knobObject.GetTransform().SetPosition({200.0f, 300.0f, 5.0f});
    stick.knob = &knobObject;
  }

  // Puts the same point in both positions of the event. Tests with a single finger can leave the
  // pointer at 0.
  static PointerEvent At(float x, float y, int pointer = 0) { return {pointer, {x, y}, {x, y}}; }

  void ExpectAxes(float horizontal, float vertical) {
    EXPECT_NEAR(stick.Horizontal(), horizontal, kTolerance);
    EXPECT_NEAR(stick.Vertical(), vertical, kTolerance);
  }
  void ExpectKnobAt(float x, float y) {
    const Vector3 position = knobObject.GetTransform().Position();
    EXPECT_NEAR(position.x, x, kTolerance);
    EXPECT_NEAR(position.y, y, kTolerance);
    // Moving the knob must keep the depth of 5 that the fixture gave it.
    EXPECT_FLOAT_EQ(position.z, 5.0f);
  }

  // Must stay declared before knobObject: members are initialised in declaration order, and the
  // knob is created under stick.Object().
  VirtualJoystick& stick;
  SceneObject& knobObject;
};

TEST_F(VirtualJoystickTest, ScriptedAxesStayInsideTheUnitCircle) {
  constexpr float d = 0.70710678f;
  struct Case {
    float h, v, expectedH, expectedV;
  };
  const Case cases[] = {
      {0.3f, -0.4f, 0.3f, -0.4f}, {1.0f, 0.0f, 1.0f, 0.0f}, {3.0f, 0.0f, 1.0f, 0.0f},
      {0.0f, -2.0f, 0.0f, -1.0f}, {1.0f, 1.0f, d, d},       {-5.0f, -5.0f, -d, -d},
  };
  // Input longer than 1 is scaled back to length 1 with its direction kept: (-5, -5) becomes (-d,
  // -d), while (0.3, -0.4) has length 0.5 and passes unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.h << ", " << c.v);
    stick.SetAxes(c.h, c.v);
    ExpectAxes(c.expectedH, c.expectedV);
  }
  // Axes set from code last across frames until something replaces them.
  RunFrames(3);
  ExpectAxes(-d, -d);
}

TEST_F(VirtualJoystickTest, FloatingStickCentresOnThePressAndFollowsTheDrag) {
  stick.OnPointerDown(At(500.0f, 600.0f));
  EXPECT_TRUE(stick.IsHeld());
  ExpectAxes(0.0f, 0.0f);
  ExpectKnobAt(500.0f, 600.0f);

  stick.OnDrag(At(550.0f, 600.0f));
  ExpectAxes(0.5f, 0.0f);
  ExpectKnobAt(550.0f, 600.0f);

  // 300 pixels below the press, but the range is 100: the axis stops at -1 and the knob at 600 -
  // 100 = 500.
  stick.OnDrag(At(500.0f, 300.0f));
  ExpectAxes(0.0f, -1.0f);
  ExpectKnobAt(500.0f, 500.0f);

  stick.OnPointerUp(At(500.0f, 300.0f));
  EXPECT_FALSE(stick.IsHeld());
  ExpectAxes(0.0f, 0.0f);
  ExpectKnobAt(200.0f, 300.0f);
}

TEST_F(VirtualJoystickTest, FixedStickTiltsAtOnceWhenPressedOffItsCentre) {
  stick.floating = false;
  stick.handleRange = 50.0f;
  // The press is (30, 40) away from the fixed centre, 50 pixels long, so a range of 50 gives a
  // full tilt of (0.6, 0.8).
  stick.OnPointerDown(At(230.0f, 340.0f));
  ExpectAxes(0.6f, 0.8f);
  ExpectKnobAt(230.0f, 340.0f);
}

TEST_F(VirtualJoystickTest, DeadZoneSilencesOnlyShortTilts) {
  stick.deadZone = 0.2f;
  stick.OnPointerDown(At(500.0f, 500.0f));
  // (10, 10) is 14.1 pixels long, a tilt of 0.14 and under the dead zone of 0.2: the axes stay at
  // zero though the knob moves.
  stick.OnDrag(At(510.0f, 510.0f));
  ExpectAxes(0.0f, 0.0f);
  ExpectKnobAt(510.0f, 510.0f);
  stick.OnDrag(At(530.0f, 500.0f));
  // Past the dead zone the tilt is reported as it is, 30 / 100, and not rescaled to start from
  // zero.
  ExpectAxes(0.3f, 0.0f);
}

TEST_F(VirtualJoystickTest, OnlyThePointerThatPressedMovesOrReleasesIt) {
  stick.OnPointerDown(At(500.0f, 500.0f, 1));
  // A second finger neither takes over nor recentres the stick: the later drag of pointer 1 to 440
  // is still measured from 500, giving -0.6.
  stick.OnPointerDown(At(900.0f, 900.0f, 2));
  stick.OnDrag(At(800.0f, 500.0f, 2));
  stick.OnPointerUp(At(800.0f, 500.0f, 2));
  EXPECT_TRUE(stick.IsHeld());
  ExpectAxes(0.0f, 0.0f);

  stick.OnDrag(At(440.0f, 500.0f, 1));
  ExpectAxes(-0.6f, 0.0f);
  stick.OnPointerUp(At(440.0f, 500.0f, 1));
  EXPECT_FALSE(stick.IsHeld());
}

TEST_F(VirtualJoystickTest, ReleaseOverridesScriptedAxes) {
  stick.SetAxes(0.0f, 1.0f);
  stick.OnPointerDown(At(500.0f, 500.0f));
  ExpectAxes(0.0f, 0.0f);
  stick.SetAxes(1.0f, 0.0f);
  stick.OnPointerUp(At(500.0f, 500.0f));
  ExpectAxes(0.0f, 0.0f);
}

TEST_F(VirtualJoystickTest, DeactivationReturnsItToRestAndItIgnoresInputWhileInactive) {
  stick.OnPointerDown(At(500.0f, 500.0f));
  stick.OnDrag(At(560.0f, 500.0f));

  stick.Object().SetActive(false);
  EXPECT_FALSE(stick.IsHeld());
  ExpectAxes(0.0f, 0.0f);
  stick.SetAxes(1.0f, 0.0f);
  stick.OnPointerDown(At(500.0f, 500.0f));
  ExpectAxes(0.0f, 0.0f);
  EXPECT_FALSE(stick.IsHeld());

  // A drag left over from before the deactivation holds nothing.
  stick.Object().SetActive(true);
  stick.OnDrag(At(600.0f, 500.0f));
  ExpectAxes(0.0f, 0.0f);
}

TEST_F(VirtualJoystickTest, CopyDrivesItsOwnKnobAndStartsAtRest) {
  stick.OnPointerDown(At(500.0f, 500.0f));
  stick.OnDrag(At(560.0f, 500.0f));

  SceneObject& copy = GetScene().Instantiate(stick.Object());
  VirtualJoystick& copied = *copy.GetComponent<VirtualJoystick>();
  // The knob reference of the copy must point at the copied child. If it still led to the original
  // knob, both sticks would move the same object.
  ASSERT_EQ(copied.knob.Get(), copy.Children().at(0));
  EXPECT_FALSE(copied.IsHeld());
  EXPECT_FLOAT_EQ(copied.Horizontal(), 0.0f);

  copied.OnPointerDown(At(100.0f, 100.0f));
  // Looks at the original knob, which stays where its own drag left it.
  ExpectKnobAt(560.0f, 500.0f);
  EXPECT_EQ(copied.Type().Name(), "VirtualJoystick");
}

}  // namespace
}  // namespace engine::testing
